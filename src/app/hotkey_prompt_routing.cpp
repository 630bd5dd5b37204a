/*
 * Hands the prompt's events and drawing to the game's own functions, giving both the same screen
 * rectangle.
 */
#include "app/hotkey_prompt_routing.hpp"

#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "app/routing_support.hpp"
#include "game/commands/game_screen.hpp"

namespace {

// Built anew on each call, so a changed logical size applies at once; 800 by 600 gives {0, 0, 800,
// 600}.
sf::FloatRect promptArea() {
    const sf::Vector2u size = getLogicalSize();
    return {0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)};
}

}  // namespace

bool routeHotkeyPrompt(KivaApplication& app, const KivaInputEvent& event, KivaSpellRuntimeContext& context) {
    return routeHotkeyPromptEvent(app.game, event, context, promptArea());
}

void drawHotkeyPrompt(KivaApplication& app) {
    if (!app.window) return;
    drawHotkeyPromptIn(app.game, *app.window, promptArea(), app.drawText);
}
