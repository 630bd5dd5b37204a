#pragma once
// The known-spells table: its columns and its rows, searched by name,
// description and words.

#include "widgets/table_records.hpp"

#include <string_view>
#include <vector>

struct KivaItemCatalog;
struct KivaKnownSpell;
struct KivaKnownSpellList;
struct KivaSpellHud;
struct KivaUiRuntime;

std::vector<KivaUiTableColumn> knownSpellsColumns();
// True for an empty search, or when the item name or one of the spell's
// texts contains it, case-folded.
bool spellMatchesSearch(const KivaKnownSpell& spell, std::string_view search, const KivaItemCatalog* items);
// One row per known spell that matches the search, keyed by its words.
std::vector<KivaUiTableRow> buildKnownSpellRows(const KivaKnownSpellList& spells, std::string_view search,
                                                const KivaItemCatalog* items, const KivaSpellHud* hud);
