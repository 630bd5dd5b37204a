#include "game/spells/spell_slot_menu.hpp"

// Minimal until the slot menu is built: no menu opens and no choice or
// prompt result changes anything.
void openSpellSlotMenu(KivaSpellHudRuntime&, int, int, float, float, bool, bool, float, float) {}
void runSpellSlotMenuAction(KivaSpellHudRuntime&, int, KivaSpellRuntimeContext&) {}
void applyHotkeyModalResult(KivaSpellHudRuntime&, KivaSpellRuntimeContext&) {}
