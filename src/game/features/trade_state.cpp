/*
 * Resets and queries the showcases held in the trade state, without any network traffic. Callers
 * pass slot numbers as they have them: negative or out-of-range ones are answered with false, null
 * or no change.
 */
#include "game/features/trade_state.hpp"

#include "ui/model/window_definition.hpp"

// Assigning a fresh value also closes the window flags and sets both refresh serials back to 0.
void resetTradeState(KivaTradeState& trade) { trade = KivaTradeState{}; }

void resetTradeSlot(KivaTradeSlot& slot) { slot = KivaTradeSlot{}; }

bool isBagSlotOnShowcase(const KivaTradeState& trade, std::int32_t bagSlot) {
    if (bagSlot < 0) return false;
    for (const KivaTradeSlot& slot : trade.ownSlots)
        if (slot.present && slot.bagSlot == bagSlot) return true;
    return false;
}

bool hasFreeShowcaseSlot(const KivaTradeState& trade) {
    for (const KivaTradeSlot& slot : trade.ownSlots)
        if (!slot.present) return true;
    return false;
}

const KivaTradeSlot* selectedViewedTradeSlot(const KivaTradeState& trade) {
    const std::int32_t i = trade.selectedOtherSlot;
    // The index is checked before the array access, since -1 stands for no selection.
    if (i < 0 || i >= kTradeShowcaseSlots) return nullptr;
    const KivaTradeSlot& slot = trade.otherSlots[static_cast<std::size_t>(i)];
    return slot.present ? &slot : nullptr;
}

std::int32_t dropBagSlotFromShowcase(KivaTradeState& trade, std::int32_t bagSlot) {
    if (bagSlot < 0) return bagSlot;
    for (std::size_t i = 0; i < trade.ownSlots.size(); ++i) {
        KivaTradeSlot& slot = trade.ownSlots[i];
        // The search goes on after a match, so several listings from the same bag slot are all
        // removed.
        if (!slot.present || slot.bagSlot != bagSlot) continue;
        resetTradeSlot(slot);
        // Without this the selection would point at a slot that was just emptied.
        if (trade.selectedOwnSlot == static_cast<std::int32_t>(i)) trade.selectedOwnSlot = -1;
    }
    return bagSlot;
}

const KivaTradeShowcase* tradeShowcaseForWindow(const KivaTradeState& trade, const KivaUiWindowDefinition& window) {
    if (window.type == KivaUiWindowType::player_trade_own) return &trade.ownSlots;
    if (window.type == KivaUiWindowType::player_trade_other) return &trade.otherSlots;
    return nullptr;
}
