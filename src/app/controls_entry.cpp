#include "app/controls_entry.hpp"

#include "app/application.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/controls/control_settings.hpp"
#include "world/player_stats.hpp"

#include <limits>

void passCharacterToControls(KivaApplication& app) {
    int profession = -1;
    if (app.world.stats) {
        const std::int64_t value = app.world.stats->values[kStatProfession];
        // A value outside int is no profession, not a wrapped one.
        if (value >= 0 && value <= std::numeric_limits<int>::max()) profession = static_cast<int>(value);
    }
    setCurrentProfession(app.game.controls, profession);
    setControlsWindowDefinitions(app.game.controls, &app.runtime.profile.windows);
}
