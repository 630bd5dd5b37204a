#include "game/spells/spell_casting.hpp"

// Minimal until casting and the spellbook zone visitors are built.
void castSpellByWords(std::string_view, KivaSpellRuntimeContext&) {}
bool findKnownSpellTableRow(float, float, KivaSpellRuntimeContext&, KivaKnownSpell&, int&, std::string&, std::string&) {
    return false;
}
