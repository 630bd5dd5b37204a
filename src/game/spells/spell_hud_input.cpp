#include "game/spells/spell_hud_input.hpp"

// Minimal until the spell HUD is built: nothing of it is open or held, and
// none of its entries uses an event.
bool spellHudHasTextInput(const KivaSpellHudRuntime&) { return false; }
bool isSpellHudModalDialogOpen(const KivaSpellHudRuntime&) { return false; }
bool isSpellPanelDragActive(const KivaSpellHudRuntime&) { return false; }
bool isPointOverSpellPanel(float, float, const KivaSpellHudRuntime&, const KivaUiRuntime&) { return false; }
bool castSpellFromHotkey(const KivaInputEvent&, KivaSpellRuntimeContext&) { return false; }
bool runChatMacroHotkey(KivaGame&, const KivaInputEvent&, KivaGameSession*,
                        const std::function<void(const std::string&)>&, const KivaLocalWalkState&) {
    return false;
}
