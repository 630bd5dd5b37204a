#include "game/core/game_interface.hpp"

#include "game/core/window_types.hpp"
#include "game/game.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"

#include <utility>

void markGameChanged(KivaGame& game) {
    if (game.commands.runtime) markUiChanged(*game.commands.runtime, 3);
}

bool isGameWindowOpen(const KivaGame& game, KivaUiWindowType type) {
    return game.commands.runtime && isWindowTypeOpen(*game.commands.runtime, type);
}

bool openGameWindow(KivaGame& game, KivaUiWindowType type, std::optional<KivaItemInstance> item) {
    if (!game.commands.runtime) return false;
    return !openWindowOfType(*game.commands.runtime, type, false, std::move(item)).empty();
}

void closeFirstGameWindow(KivaGame& game, KivaUiWindowType type) {
    if (game.commands.runtime) closeFirstWindowOfType(*game.commands.runtime, type);
}

void forgetCommandSource(KivaGame& game) {
    if (game.commands.runtime) clearCommandSource(*game.commands.runtime);
}
