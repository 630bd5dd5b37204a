#pragma once
// Everything a character carries: 30 bag slots, 9 equipment slots and 3
// tattoo slots, with the local equip/unequip operations that the game
// interface applies at once and undoes when the server refuses.

#include "world/item_instance.hpp"

#include <array>
#include <memory>

struct KivaItemCatalog;

constexpr int kEquipSlotCount = 9;
constexpr int kTattooSlotCount = 3;

struct KivaCharacterItems {
    std::array<KivaItemInstance, kBagSlotCount> bag{};
    std::array<KivaItemInstance, kEquipSlotCount> equipment{};  // 0 LEG .. 8 AMULET
    std::array<KivaItemInstance, kTattooSlotCount> tattoos{};
};
