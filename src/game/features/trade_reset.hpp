#pragma once
// Emptying a trade showcase: locally, and on the server for the own one.

#include "game/features/trade_state.hpp"

#include <array>

class KivaGameSession;

// Every slot empty: not present, no bag slot, no price, no texts, no item.
void clearTradeSlots(std::array<KivaTradeSlot, kTradeShowcaseSlots>& slots);
// Takes every item off the own showcase (RT with -1); the reply is not read
// for a result. False when nothing could be sent.
bool sendRemoveAllFromShowcase(KivaGameSession& session);
