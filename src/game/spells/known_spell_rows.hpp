#pragma once
// The known-spells table: its columns and its rows, searched by their texts.

#include "widgets/table_records.hpp"

#include <string_view>
#include <vector>

struct KivaItemCatalog;
struct KivaKnownSpell;
struct KivaKnownSpellList;
struct KivaSpellHud;
struct KivaUiRuntime;

std::vector<KivaUiTableColumn> knownSpellsColumns();
// True for an empty filter, or when the item name, description, words,
// hotkey, mana or uses of the spell contains it, case-folded.
bool knownSpellMatchesFilter(const KivaKnownSpell& spell, std::string_view filter, const KivaItemCatalog* items,
                             const KivaSpellHud* hud);
// One row per known spell that matches the search, keyed by its words.
std::vector<KivaUiTableRow> buildKnownSpellRows(const KivaKnownSpellList& spells, std::string_view search,
                                                const KivaItemCatalog* items, const KivaSpellHud* hud);
