#include "game/spells/spell_float_edit.hpp"

#include "game/spells/spell_hud_model.hpp"

bool isSpellFloatEditMode(const KivaSpellHud& hud) { return hud.floatEdit; }
