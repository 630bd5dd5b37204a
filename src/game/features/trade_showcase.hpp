#pragma once
// The trade showcases as the table zones read them: the slot texts the
// trade table shows and searches, and the trade table's rows.

#include "game/features/trade_state.hpp"
#include "ui/model/window_definition.hpp"
#include "widgets/table_records.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct KivaItemCatalog;

// The slot item's catalogue name in the interface language, else its
// catalogue number; empty for a slot without an item.
std::string tradeSlotItemName(const KivaTradeSlot& slot, const KivaItemCatalog* catalog);
// Case-folded search in the item name, the note, the price and the rarity
// name; an empty text matches every slot.
bool tradeSlotMatchesText(const KivaTradeSlot& slot, std::string_view text, const KivaItemCatalog* catalog);
// One row per present slot that holds an item and matches the search.
std::vector<KivaUiTableRow> buildTradeSlotRows(const KivaTradeShowcase& slots, std::string_view search,
                                               const KivaItemCatalog* catalog);
std::vector<KivaUiTableColumn> tradeTableColumns();
// The interface editor's preview of a trade table without data.
std::vector<KivaUiTableRow> tradeSlotPreviewRows(const KivaItemCatalog* catalog);
