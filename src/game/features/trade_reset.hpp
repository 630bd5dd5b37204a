#pragma once
// Emptying a trade showcase locally; the server side is the net layer's
// sendRemoveAllFromShowcase.

#include "game/features/trade_state.hpp"
#include "net/trade_requests.hpp"

// Every slot empty: not present, no bag slot, no price, no texts, no item.
void clearTradeSlots(KivaTradeShowcase& slots);
