#include "game/spells/spell_hud_input.hpp"

#include "game/spells/spell_hud_popups.hpp"

// Minimal until the spell HUD is built: nothing of it is open or held, and
// none of its entries uses an event.
bool spellHudHasTextInput(const KivaSpellHudRuntime&) { return false; }
bool isSpellHudModalDialogOpen(const KivaSpellHudRuntime&) { return false; }
// Minimal until the spell HUD pointer input is built: the panels and icons
// themselves, never covered.
bool isPointOnSpellHudTarget(const KivaSpellHudRuntime&, float x, float y, const KivaSpellHud& hud) {
    return isPointOnSpellPanelsOrIcons(hud, x, y);
}
bool isPointCoveredByWindow(const KivaUiRuntime&, float, float) { return false; }
// Minimal until the panel deletion is built: nothing is drawn.
void drawPanelDeleteConfirm(KivaSpellHudRuntime&, sf::RenderTarget&, const KivaDrawTextFn&, KivaSpellRuntimeContext&) {}
// Minimal until the spell HUD is built.
bool showSpellHudCursor(KivaSpellHudRuntime&, sf::Window&, float, float, const KivaSpellHud&, const KivaUiRuntime&) {
    return false;
}
bool updateSpellPanels(KivaSpellHudRuntime&, const KivaInputEvent&, KivaSpellRuntimeContext&) { return false; }
bool handleSpellHudModalEvent(const KivaInputEvent&, sf::Vector2f, const sf::Font*, KivaSpellRuntimeContext&) {
    return false;
}
