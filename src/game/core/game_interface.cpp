#include "game/core/game_interface.hpp"

#include "game/core/window_types.hpp"
#include "game/game.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"

#include <utility>

void markGameChanged(KivaGame& game) {
    if (game.appLinks.runtime) markUiChanged(*game.appLinks.runtime, 3);
}

bool isGameWindowOpen(const KivaGame& game, KivaUiWindowType type) {
    return game.appLinks.runtime && isWindowTypeOpen(*game.appLinks.runtime, type);
}

bool openGameWindow(KivaGame& game, KivaUiWindowType type, std::optional<KivaItemInstance> item) {
    if (!game.appLinks.runtime) return false;
    return !openWindowOfType(*game.appLinks.runtime, type, false, std::move(item)).empty();
}

void closeFirstGameWindow(KivaGame& game, KivaUiWindowType type) {
    if (game.appLinks.runtime) closeFirstWindowOfType(*game.appLinks.runtime, type);
}

void forgetCommandSource(KivaGame& game) {
    if (game.appLinks.runtime) clearCommandSource(*game.appLinks.runtime);
}
