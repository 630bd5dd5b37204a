/*
 * Forwards to the game's overload, passing null for the statistics when the world holds none.
 */
#include "app/controls_entry.hpp"

#include "app/application.hpp"
#include "game/commands/key_entry.hpp"

void passCharacterToControls(KivaApplication& app) {
    passCharacterToControls(app.game, app.world.stats ? &*app.world.stats : nullptr, &app.runtime.profile.windows);
}
