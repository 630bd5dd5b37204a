#pragma once
// The game's side of table_content zones: the columns and rows of the
// known-spells and trade-slot sources. The feature installers register them.

#include "game/features/trade_showcase.hpp"
#include "widgets/table_records.hpp"

#include <string_view>
#include <vector>

struct KivaControlBindings;
struct KivaItemCatalog;
struct KivaKnownSpell;
struct KivaKnownSpellList;
struct KivaSpellList;
struct KivaUiRuntime;

std::vector<KivaUiTableColumn> knownSpellsColumns();
// True for an empty search, or when the catalog name or one of the spell's
// texts contains it, case-folded.
bool spellMatchesSearch(const KivaKnownSpell& spell, std::string_view search, const KivaSpellList* catalog);
// One row per known spell that matches the search, keyed by its words.
std::vector<KivaUiTableRow> buildKnownSpellRows(const KivaKnownSpellList& spells, std::string_view search,
                                                const KivaSpellList* catalog, const KivaControlBindings& bindings);
// One row per present slot that holds an item and matches the search.
std::vector<KivaUiTableRow> buildTradeSlotRows(const KivaTradeShowcase& slots, std::string_view search,
                                               const KivaItemCatalog* catalog);
