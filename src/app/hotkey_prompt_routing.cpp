#include "app/hotkey_prompt_routing.hpp"

#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "app/routing_support.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_slot_menu.hpp"
#include "platform/input_event.hpp"

namespace {

sf::FloatRect promptArea() {
    const sf::Vector2u size = getLogicalSize();
    return {0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)};
}

}  // namespace

bool routeHotkeyPrompt(KivaApplication& app, const KivaInputEvent& event, KivaSpellRuntimeContext& context) {
    KivaControlBindings& controls = app.game.controls;
    if (!handleAssignHotkeyModalEvent(controls.prompt, event, promptArea())) return false;
    // A spellbook entry or controls cell that takes a combination takes it
    // from every spell slot too.
    applySpellHotkeyPromptResult(app.game.spellHud, controls.prompt, context);
    return true;
}

void drawHotkeyPrompt(KivaApplication& app) {
    if (!app.window) return;
    showAssignHotkeyModal(app.game.controls, app.game.controls.prompt, *app.window, promptArea(), app.drawText);
}
