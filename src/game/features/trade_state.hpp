#pragma once
// The showcases of player trade: the own one and the one being viewed, with
// the listing and purchase forms.

#include "world/item_instance.hpp"

#include <array>
#include <cstdint>
#include <string>

struct KivaTradeSlot {
    bool present = false;
    std::int32_t bagSlot = -1;  // the owner's bag slot of an own listing
    std::int32_t price = 0;
    std::string note;
    KivaItemInstance item;
    std::string itemText;  // as received
};

inline constexpr int kTradeShowcaseSlots = 7;

struct KivaTradeState {
    bool ownWindowOpen = false;
    bool otherWindowOpen = false;
    bool listWindowOpen = false;
    bool buyWindowOpen = false;
    std::int32_t viewedPlayerId = 0;
    std::string viewedPlayerName;
    std::array<KivaTradeSlot, kTradeShowcaseSlots> ownSlots{};
    std::array<KivaTradeSlot, kTradeShowcaseSlots> otherSlots{};
    std::int32_t selectedOwnSlot = -1;
    std::int32_t selectedOtherSlot = -1;
    std::int32_t listBagSlot = -1;
    std::int32_t listPrice = 0;
    std::string listNote;
    KivaItemInstance listItem;
    std::int32_t buySlot = -1;
    std::int32_t buyPrice = 0;
    std::string buyNote;
    KivaItemInstance buyItem;
    std::string buyItemText;
    float otherRefreshSeconds = 0.f;
};
