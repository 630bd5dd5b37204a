#include "game/features/trade_reset.hpp"

void clearTradeSlots(KivaTradeShowcase& slots) {
    for (KivaTradeSlot& slot : slots) resetTradeSlot(slot);
}
