#include "game/spells/spell_hud_input.hpp"

// Minimal until the spell HUD is built: nothing of it is open or held, and
// none of its entries uses an event.
bool spellHudHasTextInput(const KivaSpellHudRuntime&) { return false; }
bool isSpellHudModalDialogOpen(const KivaSpellHudRuntime&) { return false; }
