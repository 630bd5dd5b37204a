#pragma once
// Everything a character carries: 30 bag slots, 9 equipment slots and 3
// tattoo slots, with the local equip/unequip operations that the game
// interface applies at once and undoes when the server refuses.

#include "world/item_instance.hpp"

#include <array>
#include <memory>

struct KivaItemCatalog;
struct KivaPlayerStats;

constexpr int kEquipSlotCount = 9;
constexpr int kTattooSlotCount = 3;

struct KivaCharacterItems {
    std::array<KivaItemInstance, kBagSlotCount> bag{};
    std::array<KivaItemInstance, kEquipSlotCount> equipment{};  // 0 LEG .. 8 AMULET
    std::array<KivaItemInstance, kTattooSlotCount> tattoos{};
    bool operator==(const KivaCharacterItems&) const = default;
};

struct KivaCharacterItemsUndo {
    std::unique_ptr<KivaCharacterItems> snapshot;
    int attack = 0;
    int defence = 0;
    int range = 0;
    bool ok = false;
};

void initCharacterItems(KivaCharacterItems& items);
std::array<KivaItemInstance, kBagSlotCount> defaultOfflineInventory(const KivaItemCatalog& catalog);
// What the offline character carries: the default bag, its first three
// items also worn.
KivaCharacterItems offlineCharacterItems(const KivaItemCatalog& catalog);

KivaCharacterItemsUndo equipFromBag(int bagSlot, KivaCharacterItems& items, const KivaItemCatalog& catalog, int& attack,
                                    int& defence, int& range);
KivaCharacterItemsUndo unequipToBag(int equipSlot, KivaCharacterItems& items, const KivaItemCatalog& catalog,
                                    int& attack, int& defence, int& range);
void restoreCharacterItems(const KivaCharacterItemsUndo& undo, KivaCharacterItems& items, int& attack, int& defence,
                           int& range);

// `stats` may be null: seven zero base stats then.
bool canEquipFromBag(int bagSlot, const KivaCharacterItems& items, const KivaItemCatalog& catalog,
                     const KivaPlayerStats* stats);
std::array<int, 7> effectiveBaseStats(const KivaCharacterItems& items, const KivaItemCatalog& catalog,
                                      const KivaPlayerStats* stats);
void recomputeEquipmentTotals(const KivaCharacterItems& items, const KivaItemCatalog& catalog, int& attack,
                              int& defence, int& range);

int firstFreeBagSlot(const KivaCharacterItems& items);
std::unique_ptr<KivaCharacterItems> snapshotCharacterItems(const KivaCharacterItems& items);
bool swapBagSlots(KivaCharacterItems& items, int a, int b);
bool swapContainerSlots(std::vector<KivaItemInstance>& containerItems, int a, int b);
bool canMergeStacks(const KivaItemInstance& a, const KivaItemInstance& b);
int stackAmount(const KivaItemInstance& item);
bool isStack(const KivaItemInstance& item);
int forgeCategoryBitOfItemType(std::uint16_t equipSlot);
int containerKindOfOpenType(int containerKind);
bool containerAllowsSlotMoves(int containerKind);
