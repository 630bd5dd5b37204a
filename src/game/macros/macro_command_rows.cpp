#include "game/macros/macro_command_rows.hpp"

#include "base/settings_files.hpp"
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
double autoActionRowHeight(const KivaGame& game) {
    double row = 28.0;
    const KivaUiCommandSource* source = game.appLinks.runtime ? currentCommandSource(*game.appLinks.runtime) : nullptr;
    if (source && source->hasZoneRect && source->zone) {
        const int font = source->zone->font_px > 0 ? source->zone->font_px : 13;
        row = std::max(row, static_cast<double>(font + 10));
    }
    return row;
}

bool offerAutoAction(KivaGame& game, const std::string& command) {
    const std::string name = game.appLinks.playerName ? game.appLinks.playerName() : std::string();
    const double screenHeight = game.appLinks.runtime ? game.appLinks.runtime->screenHeight : 900.0;
    const KivaUiCommandSource* source = game.appLinks.runtime ? currentCommandSource(*game.appLinks.runtime) : nullptr;
    const sf::FloatRect* zoneRect = source && source->hasZoneRect ? &source->zoneRect : nullptr;
    return dispatchAutoActionCommand(game, command, connectedGameSession(game), settingsRoot(), name, zoneRect,
                                     autoActionRowHeight(game), screenHeight);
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
