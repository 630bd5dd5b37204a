/*
 * Answers from the HUD's floatEdit flag alone and changes nothing.
 */
#include "game/spells/spell_float_edit.hpp"

#include "game/spells/spell_services.hpp"

bool isSpellFloatEditMode(const KivaSpellHudState& hud) { return hud.floatEdit; }
