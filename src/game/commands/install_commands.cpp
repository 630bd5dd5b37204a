#include "game/commands/install_commands.hpp"

#include "game/commands/routing_hooks.hpp"
#include "game/commands/table_filter_rect.hpp"
#include "game/game.hpp"

#include <utility>

void installCommands(KivaGame& game, KivaUiRuntime& runtime, KivaStatusFeed& noticeFeed, KivaUiCommandFn appCommands) {
    game.noticeFeed = &noticeFeed;
    runtime.gameHooks.tableFilterRectForZone = tableFilterRectForZone;
    runtime.commandDispatcher = [&game, appCommands = std::move(appCommands)](const std::string& command) {
        if (appCommands && appCommands(command)) return true;
        return dispatchGameCommand(game, command);
    };
}
