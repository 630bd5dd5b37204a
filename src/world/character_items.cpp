/*
 * Moves items between a character's bag and equipment, keeps the attack, defence and range totals
 * in step, and works out what may be worn. equipFromBag and unequipToBag copy the whole state into
 * an undo, move the item, then recompute the totals; restoreCharacterItems puts the copy back.
 * Neither move tests stat requirements: canEquipFromBag answers that separately. For the moves, a
 * slot whose StdIdx is below 1 is empty.
 */
#include "world/character_items.hpp"

#include "world/item_catalog.hpp"
#include "world/player_stats.hpp"

#include <utility>

namespace {

// The field serves directly as an index into the equipment array, so values from kEquipSlotCount
// up have no slot.
int onManOf(const KivaItemCatalog& catalog, int index) { return itemCatalogEntry(catalog, index).fields[kItemOnMan]; }

// Must run before the first change, since it records the state as it stands. Setting ok tells this
// undo from the default one that a refused move returns.
KivaCharacterItemsUndo beginUndo(const KivaCharacterItems& items, int attack, int defence, int range) {
    KivaCharacterItemsUndo undo;
    undo.snapshot = snapshotCharacterItems(items);
    undo.attack = attack;
    undo.defence = defence;
    undo.range = range;
    undo.ok = true;
    return undo;
}

}  // namespace

void initCharacterItems(KivaCharacterItems& items) { items = KivaCharacterItems{}; }

std::array<KivaItemInstance, kBagSlotCount> defaultOfflineInventory(const KivaItemCatalog& catalog) {
    std::array<KivaItemInstance, kBagSlotCount> bag{};
    const int picks[4] = {
        findCatalogItemByOnMan(catalog, 2, 0, true),
        findCatalogItemByOnMan(catalog, 3, 5, true),
        findCatalogItemByOnMan(catalog, 6, 0, false),
        findCatalogItemByOnMan(catalog, 2, 3, true),
    };
    // One piece of each looked-up item goes into slots 0 to 3. The order matters:
    // offlineCharacterItems wears the first three by position.
    for (int i = 0; i < 4; ++i) {
        bag[i].StdIdx = picks[i];
        bag[i].Count = 1;
        bag[i].Rarity = 2;
    }
    bag[4].StdIdx = 13;
    bag[4].Count = 50;
    bag[4].Rarity = 2;
    return bag;
}

KivaCharacterItems offlineCharacterItems(const KivaItemCatalog& catalog) {
    KivaCharacterItems items;
    items.bag = defaultOfflineInventory(catalog);
    // Slots 2, 3 and 6 repeat the numbers that defaultOfflineInventory passed when it looked up
    // bag items 0, 1 and 2.
    items.equipment[2] = items.bag[0];
    items.equipment[3] = items.bag[1];
    items.equipment[6] = items.bag[2];
    return items;
}

int firstFreeBagSlot(const KivaCharacterItems& items) {
    for (int i = 0; i < kBagSlotCount; ++i)
        if (items.bag[i].StdIdx < 1) return i;
    return -1;
}

std::unique_ptr<KivaCharacterItems> snapshotCharacterItems(const KivaCharacterItems& items) {
    return std::make_unique<KivaCharacterItems>(items);
}

void recomputeEquipmentTotals(const KivaCharacterItems& items, const KivaItemCatalog& catalog, int& attack,
                              int& defence, int& range) {
    // Rebuilt from zero instead of adjusted, so repeated swaps cannot make the totals drift.
    // Attack and defence are summed over all worn items, while range comes from slot 2 alone and
    // stays 0 when that slot is empty.
    attack = defence = range = 0;
    for (const auto& slot : items.equipment) {
        if (slot.StdIdx <= 0) continue;
        const auto& e = itemCatalogEntry(catalog, slot.StdIdx);
        attack += e.fields[kItemPAt];
        defence += e.fields[kItemPDf];
    }
    if (items.equipment[2].StdIdx > 0) range = itemCatalogEntry(catalog, items.equipment[2].StdIdx).fields[kItemRange];
}

KivaCharacterItemsUndo equipFromBag(int bagSlot, KivaCharacterItems& items, const KivaItemCatalog& catalog, int& attack,
                                    int& defence, int& range) {
    if (bagSlot < 0 || bagSlot >= kBagSlotCount || items.bag[bagSlot].StdIdx <= 0) return {};
    const int slot = onManOf(catalog, items.bag[bagSlot].StdIdx);
    if (slot >= kEquipSlotCount) return {};
    KivaCharacterItemsUndo undo = beginUndo(items, attack, defence, range);
    KivaItemInstance kept = items.bag[bagSlot];
    // Emptied before the search below, so the item being replaced finds room even in a full bag.
    // It lands in the lowest free slot: with slot 2 free, equipping from slot 7 puts the old item
    // in 2 and leaves 7 empty.
    items.bag[bagSlot] = KivaItemInstance{};
    if (items.equipment[slot].StdIdx > 0) {
        const int free = firstFreeBagSlot(items);
        if (free < 0) {
            items.bag[bagSlot] = kept;
            return {};
        }
        items.bag[free] = items.equipment[slot];
    }
    items.equipment[slot] = kept;
    recomputeEquipmentTotals(items, catalog, attack, defence, range);
    return undo;
}

KivaCharacterItemsUndo unequipToBag(int equipSlot, KivaCharacterItems& items, const KivaItemCatalog& catalog,
                                    int& attack, int& defence, int& range) {
    if (equipSlot < 0 || equipSlot >= kEquipSlotCount) return {};
    // The refusals come before any change, so a full bag or an empty equipment slot leaves items
    // and totals as they were.
    const int free = firstFreeBagSlot(items);
    if (free < 0) return {};
    if (items.equipment[equipSlot].StdIdx < 1) return {};
    KivaCharacterItemsUndo undo = beginUndo(items, attack, defence, range);
    items.bag[free] = items.equipment[equipSlot];
    items.equipment[equipSlot] = KivaItemInstance{};
    recomputeEquipmentTotals(items, catalog, attack, defence, range);
    return undo;
}

void restoreCharacterItems(const KivaCharacterItemsUndo& undo, KivaCharacterItems& items, int& attack, int& defence,
                           int& range) {
    // The totals are written even without a snapshot, so the undo of a refused move would keep the
    // items but zero all three numbers. Look at ok first.
    if (undo.snapshot) items = *undo.snapshot;
    attack = undo.attack;
    defence = undo.defence;
    range = undo.range;
}

std::array<int, 7> effectiveBaseStats(const KivaCharacterItems& items, const KivaItemCatalog& catalog,
                                      const KivaPlayerStats* stats) {
    std::array<int, 7> result{};
    if (stats) {
        for (int i = 0; i < 7; ++i) {
            const std::int64_t v = stats->values[kStatStrength + i];
            // Clamped to the int range before bonuses are added: 3000000000 becomes 2147483647.
            result[i] = v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int>(v);
        }
    }
    auto addBonuses = [&](const KivaItemInstance& slot) {
        if (slot.StdIdx <= 0) return;
        const auto& e = itemCatalogEntry(catalog, slot.StdIdx);
        for (int i = 0; i < 7; ++i) result[i] += itemStatBonus(e, i);
    };
    // Tattoos add to the base stats here, though recomputeEquipmentTotals leaves them out of
    // attack and defence.
    for (const auto& s : items.equipment) addBonuses(s);
    for (const auto& s : items.tattoos) addBonuses(s);
    return result;
}

bool canEquipFromBag(int bagSlot, const KivaCharacterItems& items, const KivaItemCatalog& catalog,
                     const KivaPlayerStats* stats) {
    if (bagSlot < 0 || bagSlot >= kBagSlotCount || items.bag[bagSlot].StdIdx <= 0) return false;
    const auto& e = itemCatalogEntry(catalog, items.bag[bagSlot].StdIdx);
    if (e.fields[kItemOnMan] >= kItemNotWearable) return false;
    // Bonuses of items already worn count, including those of the item about to be replaced. With
    // a base of 15 and a worn bonus of 5, a need of 20 is met; a need of 0 asks for nothing.
    const auto base = effectiveBaseStats(items, catalog, stats);
    for (int i = 0; i < kItemUseStatCount; ++i) {
        const int need = e.fields[kItemUseStatFirst + i];
        if (need != 0 && base[i] < need) return false;
    }
    return true;
}

bool swapBagSlots(KivaCharacterItems& items, int a, int b) {
    // A slot swapped with itself returns false, so true means that two different slots were
    // exchanged.
    if (a < 0 || b < 0 || a >= kBagSlotCount || b >= kBagSlotCount || a == b) return false;
    std::swap(items.bag[a], items.bag[b]);
    return true;
}

bool swapContainerSlots(std::vector<KivaItemInstance>& containerItems, int a, int b) {
    const int n = static_cast<int>(containerItems.size());
    if (a < 0 || b < 0 || a >= n || b >= n || a == b) return false;
    std::swap(containerItems[a], containerItems[b]);
    return true;
}

bool canMergeStacks(const KivaItemInstance& a, const KivaItemInstance& b) {
    if (!itemSlotOccupied(a) || !itemSlotOccupied(b)) return false;
    // Money merges whatever its StdIdx or rarity; other items must agree in both.
    if (isMoneyStack(a) && isMoneyStack(b)) return true;
    return a.StdIdx > 0 && a.StdIdx == b.StdIdx && a.Rarity == b.Rarity;
}

// A count of 0 or less still stands for one piece.
int stackAmount(const KivaItemInstance& item) { return item.Count < 1 ? 1 : item.Count; }
bool isStack(const KivaItemInstance& item) { return item.Count > 1; }

int forgeCategoryBitOfItemType(std::uint16_t equipSlot) {
    // Indexed by equipment slot, so slot 1 gives 8 and slot 3 gives 7. The argument is unsigned
    // and needs only the upper limit.
    static const int bits[9] = {0, 8, 1, 7, 2, 6, 3, 4, 5};
    return equipSlot < 9 ? bits[equipSlot] : -1;
}

int containerKindOfOpenType(int containerKind) { return containerKind >= 1 && containerKind <= 3 ? containerKind : -1; }

// Kind 1 passes containerKindOfOpenType but allows no moves; kind 0 is the reverse.
bool containerAllowsSlotMoves(int containerKind) {
    return containerKind == 0 || containerKind == 2 || containerKind == 3;
}
