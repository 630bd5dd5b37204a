/*
 * Checks how items move between bag, equipment and containers, when a character may wear one, and
 * how a stack is split. The equipment tests look items up in a catalog built in memory and pass
 * running attack, defence and range totals from call to call, so an expected total depends on the
 * calls before it. The split tests parse short item texts instead and need no catalog. A split
 * state has to go through beginStackSplit before its move or remain value is set.
 */
#include "world/character_items.hpp"
#include "world/item_catalog.hpp"
#include "world/player_stats.hpp"
#include "world/stack_split.hpp"

#include <gtest/gtest.h>

namespace {

// A small catalog built in memory: 1 sword (slot 2), 2 shield (slot 3),
// 3 armour (slot 6), 4 ring (slot 4, strength +5), 5 cursed ring (strength
// 65535), 6 a type with OnMan 99, 7 with OnMan 9, 8 a sword needing strength 15.
KivaItemCatalog makeCatalog() {
    KivaItemCatalog c;
    // Returns a pointer to the entry just filled so that a call can set one further field in the
    // same statement.
    auto add = [&](int i, int onMan, int pat, int pdf, int range) {
        auto& e = c.entries[i];
        e.index = i;
        e.eName = "item" + std::to_string(i);
        e.fields[kItemOnMan] = static_cast<std::uint16_t>(onMan);
        e.fields[kItemPAt] = static_cast<std::uint16_t>(pat);
        e.fields[kItemPDf] = static_cast<std::uint16_t>(pdf);
        e.fields[kItemRange] = static_cast<std::uint16_t>(range);
        return &e;
    };
    add(1, 2, 10, 0, 1);
    add(2, 3, 0, 5, 0)->fields[kItemSkillType] = 5;
    add(3, 6, 0, 8, 0);
    add(4, 4, 0, 0, 0)->fields[kItemIStatFirst] = 5;
    add(5, 4, 0, 0, 0)->fields[kItemIStatFirst] = 65535;
    add(6, 99, 0, 0, 0);
    add(7, 9, 0, 0, 0);
    add(8, 2, 20, 0, 2)->fields[kItemUseStatFirst] = 15;
    c.loaded = true;
    return c;
}

KivaItemInstance item(int idx) {
    KivaItemInstance i;
    i.StdIdx = idx;
    return i;
}

TEST(CharacterItems, EquipAndUndo) {
    const auto catalog = makeCatalog();
    KivaCharacterItems items;
    items.bag[0] = item(1);
    items.bag[1] = item(8);
    int at = 0, df = 0, rg = 0;
    // The totals are passed in and updated: from 0 the sword brings attack to 10 and range to 1.
    auto undo = equipFromBag(0, items, catalog, at, df, rg);
    ASSERT_TRUE(undo.ok);
    EXPECT_EQ(items.equipment[2].StdIdx, 1);
    EXPECT_EQ(items.bag[0].StdIdx, 0);
    EXPECT_EQ(at, 10);
    EXPECT_EQ(rg, 1);

    // The first equip emptied bag slot 0, so the displaced sword goes there and not into slot 1,
    // where its replacement came from. Attack becomes 10 - 10 + 20 = 20.
    auto second = equipFromBag(1, items, catalog, at, df, rg);  // swaps onto an occupied slot
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(items.equipment[2].StdIdx, 8);
    EXPECT_EQ(items.bag[0].StdIdx, 1);  // the first free slot
    EXPECT_EQ(at, 20);
    // Undoing needs the record of the latest equip. It puts back both bag slots, the worn weapon
    // and the totals, here attack 20 to 10.
    restoreCharacterItems(second, items, at, df, rg);
    EXPECT_EQ(items.equipment[2].StdIdx, 1);
    EXPECT_EQ(items.bag[1].StdIdx, 8);
    EXPECT_EQ(at, 10);

    // OnMan 99 and 9 are both refused, so neither names a place where an item can be worn.
    for (int bad : {6, 7}) {
        items.bag[5] = item(bad);
        EXPECT_FALSE(equipFromBag(5, items, catalog, at, df, rg).ok) << bad;
    }
    // Bag slots run from 0 to 29; -1 and 30 lie just outside.
    EXPECT_FALSE(equipFromBag(-1, items, catalog, at, df, rg).ok);
    EXPECT_FALSE(equipFromBag(30, items, catalog, at, df, rg).ok);
    EXPECT_FALSE(equipFromBag(20, items, catalog, at, df, rg).ok);  // empty slot
}

TEST(CharacterItems, FullBagCases) {
    const auto catalog = makeCatalog();
    KivaCharacterItems items;
    for (auto& s : items.bag) s = item(3);
    items.bag[4] = item(1);
    items.equipment[2] = item(8);
    // The totals start as if item 8 had been equipped by a call, attack 20 and range 2. The swap
    // subtracts its values, so starting from 0 would leave the later expectations wrong: 20 - 20 +
    // 10 = 10, then 10 - 10 = 0 after unequipping.
    int at = 20, df = 0, rg = 2;
    // The weapon goes into the slot just emptied.
    auto undo = equipFromBag(4, items, catalog, at, df, rg);
    ASSERT_TRUE(undo.ok);
    EXPECT_EQ(items.bag[4].StdIdx, 8);
    EXPECT_EQ(items.equipment[2].StdIdx, 1);
    // Unequipping with a full bag fails, even for an empty equipment slot.
    EXPECT_FALSE(unequipToBag(2, items, catalog, at, df, rg).ok);
    EXPECT_FALSE(unequipToBag(0, items, catalog, at, df, rg).ok);
    items.bag[9] = KivaItemInstance{};
    EXPECT_FALSE(unequipToBag(0, items, catalog, at, df, rg).ok);  // room, but nothing equipped
    EXPECT_FALSE(unequipToBag(9, items, catalog, at, df, rg).ok);
    // A money stack counts as a free slot and is overwritten.
    items.bag[9].present[kItemPropCount] = true;
    items.bag[9].Count = 40;
    ASSERT_TRUE(unequipToBag(2, items, catalog, at, df, rg).ok);
    EXPECT_EQ(items.bag[9].StdIdx, 1);
    EXPECT_EQ(at, 0);
    EXPECT_EQ(rg, 0);
}

TEST(CharacterItems, RequirementsWithWornBonuses) {
    const auto catalog = makeCatalog();
    KivaPlayerStats stats;
    stats.values[kStatStrength] = 10;
    KivaCharacterItems items;
    items.bag[0] = item(8);
    EXPECT_FALSE(canEquipFromBag(0, items, catalog, &stats));
    items.equipment[4] = item(4);
    // Strength 10 plus the ring's 5 is exactly the 15 required, so meeting the requirement is
    // enough.
    EXPECT_TRUE(canEquipFromBag(0, items, catalog, &stats));
    items.equipment[4] = item(5);  // 65535 lowers strength by one
    // The stored 16-bit 65535 is read as signed: 65535 - 65536 = -1, and 10 - 1 = 9.
    EXPECT_EQ(effectiveBaseStats(items, catalog, &stats)[0], 9);
    // Without player stats an item that has a requirement is refused, while the plain sword below,
    // which has none, is accepted.
    EXPECT_FALSE(canEquipFromBag(0, items, catalog, nullptr));
    items.tattoos[0] = item(4);
    // Tattoos count together with worn equipment: 10 - 1 + 5 = 14.
    EXPECT_EQ(effectiveBaseStats(items, catalog, &stats)[0], 14);
    items.bag[1] = item(6);
    EXPECT_FALSE(canEquipFromBag(1, items, catalog, &stats));
    items.bag[2] = item(1);
    EXPECT_TRUE(canEquipFromBag(2, items, catalog, nullptr));
}

TEST(CharacterItems, OfflineInventoryAndHelpers) {
    auto catalog = makeCatalog();
    auto bag = defaultOfflineInventory(catalog);
    EXPECT_EQ(bag[0].StdIdx, 1);
    EXPECT_EQ(bag[1].StdIdx, 2);
    EXPECT_EQ(bag[2].StdIdx, 3);
    EXPECT_EQ(bag[3].StdIdx, 0);  // no bow in this catalog
    // This catalog has no item 13, yet the slot is filled, unlike the bow's slot, which stays
    // empty.
    EXPECT_EQ(bag[4].StdIdx, 13);
    EXPECT_EQ(bag[4].Count, 50);

    KivaCharacterItems items;
    items.bag[0] = item(1);
    EXPECT_TRUE(swapBagSlots(items, 0, 29));
    EXPECT_EQ(items.bag[29].StdIdx, 1);
    EXPECT_FALSE(swapBagSlots(items, 3, 3));
    EXPECT_FALSE(swapBagSlots(items, -1, 3));
    EXPECT_FALSE(swapBagSlots(items, 0, 30));
    // A container's limit is its own size, so with three slots index 2 is the last one accepted.
    std::vector<KivaItemInstance> box(3);
    EXPECT_TRUE(swapContainerSlots(box, 0, 2));
    EXPECT_FALSE(swapContainerSlots(box, 0, 3));
    EXPECT_FALSE(swapContainerSlots(box, -1, 0));

    EXPECT_EQ(forgeCategoryBitOfItemType(1), 8);
    EXPECT_EQ(forgeCategoryBitOfItemType(8), 5);
    EXPECT_EQ(forgeCategoryBitOfItemType(99), -1);
    EXPECT_EQ(containerKindOfOpenType(2), 2);
    EXPECT_EQ(containerKindOfOpenType(0), -1);
    EXPECT_TRUE(containerAllowsSlotMoves(0));
    EXPECT_FALSE(containerAllowsSlotMoves(1));
}

TEST(StackSplit, ArrowsOntoArrows) {
    KivaItemInstance src, dst;
    parseItemInstance("2007", src);
    parseItemInstance("2095", dst);
    KivaStackSplitState s;
    resetStackSplit(s);
    EXPECT_EQ(s.fromSlot, -1);
    // Seven arrows go onto 95. Only 4 fit below the limit of 99, so 3 remain; the move value is
    // the target's total after the move, 95 + 4, not the number moved.
    beginStackSplit(s, src, &dst);
    EXPECT_EQ(s.moveCount, 4);
    EXPECT_EQ(stackSplitRemainValue(s), 3);
    EXPECT_EQ(stackSplitMoveValue(s), 99);
    setStackSplitMove(s, 120);
    EXPECT_EQ(stackSplitMoveValue(s), 99);
    // A total below what the target already holds is raised to 95, which means moving nothing.
    setStackSplitMove(s, 90);
    EXPECT_EQ(stackSplitMoveValue(s), 95);
    adjustStackSplit(s, 2);
    EXPECT_EQ(s.moveCount, 2);
    setStackSplitRemain(s, 0);  // at least 3 must stay
    EXPECT_EQ(stackSplitRemainValue(s), 3);
    // More than the source's 7 cannot remain, so the move count drops to 0.
    setStackSplitRemain(s, 100);
    EXPECT_EQ(s.moveCount, 0);
    adjustStackSplit(s, INT32_MIN);
    EXPECT_EQ(s.moveCount, 0);
}

TEST(StackSplit, OntoOtherItemsOrEmpty) {
    KivaItemInstance src, other;
    parseItemInstance("2030", src);
    parseItemInstance("5", other);
    KivaStackSplitState s;
    // A different item or an empty slot adds no count of its own, so the whole stack of 30 is
    // offered.
    beginStackSplit(s, src, &other);
    EXPECT_EQ(s.moveCount, 30);
    beginStackSplit(s, src, nullptr);
    EXPECT_EQ(s.moveCount, 30);
    EXPECT_EQ(s.maxStack, 99);
    KivaItemInstance money, purse;
    parseItemInstance("1500", money);
    parseItemInstance("1700", purse);
    beginStackSplit(s, money, &purse);
    EXPECT_EQ(s.itemIndex, 0);
    // Money has a higher limit than arrows: 299 tops the purse's 700 up to 999.
    EXPECT_EQ(s.moveCount, 299);
}

}  // namespace
