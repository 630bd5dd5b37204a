#pragma once
// The trade showcases as the table zones read them: one slot record, the
// showcase a trade window shows, and the slot texts the trade table shows
// and searches.

#include "game/features/trade_state.hpp"
#include "ui/model/window_definition.hpp"

#include <array>
#include <string>
#include <string_view>

struct KivaItemCatalog;

// The own showcase for player_trade_own windows, the viewed one for
// player_trade_other windows; none for any other window.
const KivaTradeShowcase* tradeShowcaseForWindow(const KivaTradeState& trade, const KivaUiWindowDefinition& window);

// The slot item's catalogue name in the interface language, else its
// catalogue number; empty for a slot without an item.
std::string tradeSlotItemName(const KivaTradeSlot& slot, const KivaItemCatalog* catalog);
// Case-folded search in the item name, the note, the price and the rarity
// name; an empty text matches every slot.
bool tradeSlotMatchesText(const KivaTradeSlot& slot, std::string_view text, const KivaItemCatalog* catalog);
