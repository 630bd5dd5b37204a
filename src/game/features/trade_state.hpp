#pragma once
// The showcases of player trade: the own one and the one being viewed, with
// the listing and purchase forms, and the small operations on them.

#include "net/trade_requests.hpp"
#include "world/item_instance.hpp"

#include <array>
#include <cstdint>
#include <string>

struct KivaUiWindowDefinition;

struct KivaTradeState {
    bool ownWindowOpen = false;
    bool otherWindowOpen = false;
    bool listWindowOpen = false;
    bool buyWindowOpen = false;
    std::int32_t viewedPlayerId = 0;
    std::string viewedPlayerName;
    KivaTradeShowcase ownSlots{};
    KivaTradeShowcase otherSlots{};
    std::int32_t selectedOwnSlot = -1;
    std::int32_t selectedOtherSlot = -1;
    std::int32_t listBagSlot = -1;
    std::int32_t listPrice = 0;
    std::string listNote;
    bool listFreeAsked = false;  // a listing at price 0 was asked about once
    KivaItemInstance listItem;
    std::int32_t buySlot = -1;
    std::int32_t buyPrice = 0;
    std::string buyNote;
    KivaItemInstance buyItem;
    std::string buyItemText;
    float otherRefreshSeconds = 0.f;
    // Counts the reads and changes of otherSlots made here; a re-read from
    // the background sender shows only if none came since its asking.
    std::uint32_t otherSlotsSerial = 0;
    std::uint32_t otherAskedSerial = 0;
};

// Back to the state of a client outside the game world.
void resetTradeState(KivaTradeState& trade);
void resetTradeSlot(KivaTradeSlot& slot);
// A present own slot was listed from this bag slot; negative slots never are.
bool isBagSlotOnShowcase(const KivaTradeState& trade, std::int32_t bagSlot);
bool hasFreeShowcaseSlot(const KivaTradeState& trade);
// The selected viewed slot when it holds an item, else null.
const KivaTradeSlot* selectedViewedTradeSlot(const KivaTradeState& trade);
// The bag slot's item is gone: its own listings go too. Returns the argument.
std::int32_t dropBagSlotFromShowcase(KivaTradeState& trade, std::int32_t bagSlot);
// The own showcase for player_trade_own windows, the viewed one for
// player_trade_other windows; none for any other window.
const KivaTradeShowcase* tradeShowcaseForWindow(const KivaTradeState& trade, const KivaUiWindowDefinition& window);
