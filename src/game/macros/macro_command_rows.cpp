#include "game/macros/macro_command_rows.hpp"

#include "base/settings_files.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "game/macros/macro_commands.hpp"
#include "game/macros/macro_input.hpp"
#include "ui/runtime/runtime.hpp"

#include <algorithm>
#include <string>

namespace {

bool macroCommand(KivaGame& game, const std::string& command) { return dispatchMacroCommand(game.macros, command); }

// Row height for the auto-action zones: 28, or the zone's font size plus 10.
double autoActionRowHeight(const KivaUiCommandSource* source) {
    double row = 28.0;
    if (source && source->hasZoneRect && source->zone) {
        const int font = source->zone->font_px > 0 ? source->zone->font_px : 13;
        row = std::max(row, static_cast<double>(font + 10));
    }
    return row;
}

bool offerAutoAction(KivaGame& game, const std::string& command) {
    const std::string name = game.appLinks.playerName ? game.appLinks.playerName() : std::string();
    // Without an interface the rows take their default sizes.
    const std::optional<KivaFeatureContext> c = featureContext(game);
    const double screenHeight = c ? c->runtime.screenHeight : 900.0;
    const KivaUiCommandSource* source = c ? currentCommandSource(c->runtime) : nullptr;
    const sf::FloatRect* zoneRect = source && source->hasZoneRect ? &source->zoneRect : nullptr;
    return dispatchAutoActionCommand(game, command, connectedGameSession(game), settingsRoot(), name, zoneRect,
                                     autoActionRowHeight(source), screenHeight);
}

}  // namespace

void registerMacroCommands(KivaGame& game) {
    // Both are stages: a command the macro player or the auto actions do not
    // take goes on down the chain.
    static constexpr KivaCommandEntry kRows[] = {
        {0, "game:macro_", macroCommand, kCommandPrefix | kCommandWhileDead | kCommandStage},
        {53, "game:auto_", offerAutoAction, kCommandPrefix | kCommandStage},
    };
    (void)registerCommands(game.registries.commands, "macros", kRows);
}
