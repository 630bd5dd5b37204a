#pragma once
// Casting a spell by its words and finding the known spell of a spellbook
// table row under the pointer.

#include <string>
#include <string_view>

struct KivaKnownSpell;
struct KivaSpellRuntimeContext;

void castSpellByWords(std::string_view words, KivaSpellRuntimeContext& context);
// The known-spells table row under the point: its spell, row index, zone key
// and window name; false when there is none.
bool findKnownSpellTableRow(float x, float y, KivaSpellRuntimeContext& context, KivaKnownSpell& spell, int& row,
                            std::string& zoneKey, std::string& windowName);
