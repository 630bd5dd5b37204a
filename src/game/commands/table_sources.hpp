#pragma once
// The game's side of table_content zones: the columns and rows of the
// known-spells and trade-slot sources, and the registration of all six
// sources with the interface runtime.

#include "game/features/trade_showcase.hpp"
#include "widgets/table_records.hpp"

#include <string_view>
#include <vector>

struct KivaItemCatalog;
struct KivaKnownSpellList;
struct KivaSpellList;
struct KivaUiRuntime;

std::vector<KivaUiTableColumn> knownSpellsColumns();
std::vector<KivaUiTableRow> buildKnownSpellRows(const KivaKnownSpellList& spells, std::string_view search,
                                                const KivaSpellList* catalog);
// One row per present slot that holds an item and matches the search.
std::vector<KivaUiTableRow> buildTradeSlotRows(const KivaTradeShowcase& slots, std::string_view search,
                                               const KivaItemCatalog* catalog);

// What the game hands the table sources; each may be null.
struct KivaGameTableData {
    const KivaKnownSpellList* knownSpells = nullptr;
    const KivaSpellList* spellCatalog = nullptr;
};
// Registers the six sources with the runtime; the data must outlive them.
void installGameTableSources(KivaUiRuntime& runtime, const KivaGameTableData& data);
