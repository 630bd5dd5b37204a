/*
 * Passes the features' interface requests on to the linked runtime. Most go through
 * withFeatureContext, which drops the request when no runtime is linked.
 */
#include "game/core/game_interface.hpp"

#include "game/core/feature_context.hpp"
#include "game/core/window_types.hpp"
#include "game/game.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/toggle_buttons.hpp"
#include "ui/runtime/window_stack.hpp"

#include <utility>

void markGameChanged(KivaGame& game, std::uint8_t category) {
    withFeatureContext(game, [category](KivaFeatureContext& c) { markUiChanged(c.runtime, category); });
}

bool isGameWindowOpen(const KivaGame& game, KivaUiWindowType type) {
    // Tests the pointer itself, because withFeatureContext needs a game that is not const.
    return game.appLinks.runtime && isWindowTypeOpen(*game.appLinks.runtime, type);
}

bool openGameWindow(KivaGame& game, KivaUiWindowType type, std::optional<KivaItemInstance> item) {
    // The lambda captures the item by reference and moves it out, which is sound because it runs
    // at most once, before this function returns.
    return withFeatureContext(game, false, [&](KivaFeatureContext& c) {
        // An empty result means that no window opened.
        return !openWindowOfType(c.runtime, type, false, std::move(item)).empty();
    });
}

void closeFirstGameWindow(KivaGame& game, KivaUiWindowType type) {
    withFeatureContext(game, [type](KivaFeatureContext& c) { closeFirstWindowOfType(c.runtime, type); });
}

void persistGameToggles(KivaGame& game) {
    withFeatureContext(game, [](KivaFeatureContext& c) { persistToggleStates(c.runtime); });
}

void forgetCommandSource(KivaGame& game) {
    withFeatureContext(game, [](KivaFeatureContext& c) { clearCommandSource(c.runtime); });
}
