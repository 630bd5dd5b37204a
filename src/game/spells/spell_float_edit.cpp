#include "game/spells/spell_float_edit.hpp"

// Minimal until the floating spell icons are built: never in edit mode.
bool isSpellFloatEditMode(const KivaSpellHudState&) { return false; }
