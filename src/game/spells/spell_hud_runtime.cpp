/*
 * Returns the HUD's pointer state to idle, using -1 for no panel, cell or icon, and leaves open
 * popups and stored grab positions alone.
 */
#include "game/spells/spell_hud_runtime.hpp"

void resetSpellHudDrag(KivaSpellHudDrag& drag) { drag = KivaSpellHudDrag{}; }

void cancelSpellHudInteraction(KivaSpellHudRuntime& runtime) {
    resetSpellHudDrag(runtime.drag);
    runtime.panelMove = false;
    runtime.panelResize = false;
    runtime.movePanel = -1;
    runtime.floatDrag = -1;
}

void forgetSpellHudClick(KivaSpellHudRuntime& runtime) {
    runtime.clickPanel = -1;
    runtime.clickCell = -1;
    runtime.clickFloat = -1;
}
