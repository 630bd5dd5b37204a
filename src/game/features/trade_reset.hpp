#pragma once
// Emptying a trade showcase locally; the server side is the net layer's
// sendRemoveAllFromShowcase. Each trade window's part of the trade resets
// itself once its window closed.

#include "game/features/trade_state.hpp"
#include "net/trade_requests.hpp"

struct KivaGame;

// Every slot empty: not present, no bag slot, no price, no texts, no item.
void clearTradeSlots(KivaTradeShowcase& slots);
// The trade windows' rows of the game's window-type table: a window's part
// resets once it closed, and the own showcase's items come off it on the
// server then.
void addTradeWindowRows(KivaGame& game);
