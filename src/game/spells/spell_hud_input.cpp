#include "game/spells/spell_hud_input.hpp"

// Minimal until the spell HUD is built: nothing of it is open or held, and
// none of its entries uses an event.
bool spellHudHasTextInput(const KivaSpellHudState&) { return false; }
bool isSpellHudModalDialogOpen(const KivaSpellHudState&) { return false; }
bool isSpellPanelDragActive(const KivaSpellHudState&) { return false; }
bool isPointOverSpellPanel(float, float, const KivaSpellHudState&, const KivaUiRuntime&) { return false; }
// Minimal until the spell HUD is built.
bool showSpellHudCursor(KivaSpellHudState&, sf::Window&, float, float, const KivaSpellHud&, const KivaUiRuntime&) {
    return false;
}
bool updateSpellPanels(KivaSpellHudState&, const KivaInputEvent&, KivaSpellRuntimeContext&) { return false; }
bool handleSpellHudModalEvent(const KivaInputEvent&, sf::Vector2f, const sf::Font*, KivaSpellRuntimeContext&) {
    return false;
}
bool castSpellFromHotkey(const KivaInputEvent&, KivaSpellRuntimeContext&) { return false; }
bool runChatMacroHotkey(KivaGame&, const KivaInputEvent&, KivaGameSession*,
                        const std::function<void(const std::string&)>&, const KivaLocalWalkState&) {
    return false;
}
