/*
 * Checks how item strings become item instances, and how those instances fill bags, equipment and
 * tattoos. A string is an id followed by key:value pairs; the id may fall in a range that turns it
 * into money or a counted stack, and the pairs then adjust single fields. The last test covers the
 * small number mappings for containers, grids and entity ids.
 */
#include "world/character_items.hpp"
#include "world/item_instance.hpp"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* text;
    // The expected return value. In the table just the negative id fails; text without a usable
    // number still succeeds with StdIdx 0.
    bool ok;
    int stdIdx, count, countMax, rarity;
    bool money;
};

// Range ids carry their count: 1500 is 500 coins, 2050 is type 13 with count 50, 2150 is type 16
// with count 50, and 2200 is past the ranges and stays as it is. Pairs win over range defaults, so
// 76:20 replaces the limit 999, and rarity is clamped to 0..9.
TEST(ItemInstance, ParsesIdRangesAndPairs) {
    const ParseCase cases[] = {
        {"", true, 0, 1, 0, 2, false},
        {"abc", true, 0, 1, 0, 2, false},
        {"-5", false, 0, 1, 0, 2, false},
        {"+5", true, 0, 1, 0, 2, false},
        {"1500", true, 0, 500, 999, 2, true},
        {"2050", true, 13, 50, 99, 2, false},
        {"2150", true, 16, 50, 99, 2, false},
        {"2200", true, 2200, 1, 0, 2, false},
        {"5:78:0", true, 5, 1, 0, 2, false},
        {"0:78:7", true, 0, 7, 0, 2, true},
        {"5:80:12", true, 5, 1, 0, 9, false},
        {"5:80:-3", true, 5, 1, 0, 0, false},
        {"5:76:20:78:3", true, 5, 3, 20, 2, false},
        {"1500:76:20", true, 0, 500, 20, 2, true},
        {"1000", true, 0, 0, 999, 2, false},  // an empty purse is no money stack
        {"99999999999", true, 0, 1, 0, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        KivaItemInstance item;
        item.StdIdx = 77;  // must be reset
        EXPECT_EQ(parseItemInstance(c.text, item), c.ok);
        EXPECT_EQ(item.StdIdx, c.stdIdx);
        EXPECT_EQ(item.Count, c.count);
        EXPECT_EQ(item.CountMax, c.countMax);
        EXPECT_EQ(item.Rarity, c.rarity);
        EXPECT_EQ(isMoneyStack(item), c.money);
    }
}

TEST(ItemInstance, PropertiesAndMalformedPairs) {
    KivaItemInstance item;
    ASSERT_TRUE(parseItemInstance("5:78:0", item));
    EXPECT_TRUE(item.present[78]);
    EXPECT_EQ(item.properties[78], 1);

    // Tokens are paired by position, so the bad key 1x takes its value 3 with it and 2:4 is still
    // read as a pair.
    ASSERT_TRUE(parseItemInstance("5:1x:3:2:4", item));
    EXPECT_FALSE(item.present[1]);
    EXPECT_TRUE(item.present[2]);
    EXPECT_EQ(item.properties[2], 4);

    ASSERT_TRUE(parseItemInstance("5:81:1:82:1", item));
    EXPECT_TRUE(item.present[81]);

    // A trailing key without a value is dropped.
    ASSERT_TRUE(parseItemInstance("5:12", item));
    EXPECT_FALSE(item.present[12]);

    // A value of 0 still marks the property as present, which matters where properties override
    // catalogue values.
    ASSERT_TRUE(parseItemInstance("5:11:0:77:40:79:33", item));
    EXPECT_TRUE(item.present[11]);
    EXPECT_EQ(item.DurabilityMax, 40);
    EXPECT_EQ(item.Durability, 33);

    ASSERT_TRUE(parseItemInstance("5::3:4:", item));  // empty tokens do not parse
    EXPECT_FALSE(item.present[3]);
    EXPECT_FALSE(item.present[4]);
}

TEST(ItemInstance, OccupiedAndShowSame) {
    KivaItemInstance empty;
    EXPECT_FALSE(itemSlotOccupied(empty));
    KivaItemInstance unknown;
    parseItemInstance("2200", unknown);
    EXPECT_TRUE(itemSlotOccupied(unknown));
    KivaItemInstance a, b;
    parseItemInstance("5:80:4", a);
    parseItemInstance("5:80:4:3:9", b);
    EXPECT_TRUE(itemInstancesShowSame(a, b));  // properties are not compared
    parseItemInstance("5:80:5", b);
    EXPECT_FALSE(itemInstancesShowSame(a, b));
}

TEST(ItemInstance, ApplyStdIdRangesOnRawId) {
    KivaItemInstance item;
    item.StdIdx = 2040;
    applyStdIdRanges(item);
    EXPECT_EQ(item.StdIdx, 13);
    EXPECT_EQ(item.Count, 40);
    item = KivaItemInstance{};
    item.StdIdx = 500;
    applyStdIdRanges(item);
    EXPECT_EQ(item.StdIdx, 500);
}

TEST(ItemInstance, FillersResetSlots) {
    std::array<KivaItemInstance, kBagSlotCount> bag;
    // Stale content: the empty string for slot 3 must wipe it.
    bag[3].StdIdx = 9;
    parseBagItems({"5", "", "-1", "", "1020"}, bag);
    EXPECT_EQ(bag[0].StdIdx, 5);
    EXPECT_FALSE(itemSlotOccupied(bag[2]));
    EXPECT_FALSE(itemSlotOccupied(bag[3]));
    EXPECT_TRUE(isMoneyStack(bag[4]));
    EXPECT_EQ(bag[4].Count, 20);

    KivaCharacterItems items;
    items.tattoos[1].StdIdx = 4;
    fillEquipmentAndTattoos({"", "", "7:80:6"}, {0, 0, 12}, items);
    EXPECT_EQ(items.equipment[2].StdIdx, 7);
    EXPECT_EQ(items.equipment[2].Rarity, 6);
    EXPECT_EQ(items.tattoos[1].StdIdx, 0);
    EXPECT_EQ(items.tattoos[2].StdIdx, 12);
}

TEST(ItemInstance, ContainerKindsAndCounts) {
    // Kinds 1 to 3 map to window types 5 to 7; anything else tested falls back to 3, which maps
    // back to 0.
    EXPECT_EQ(containerWindowType(1), 5);
    EXPECT_EQ(containerWindowType(3), 7);
    EXPECT_EQ(containerWindowType(9), 3);
    EXPECT_EQ(containerKindOfWindowType(6), 2);
    EXPECT_EQ(containerKindOfWindowType(3), 0);
    EXPECT_EQ(containerCapacity(3), 90);
    EXPECT_EQ(containerCapacity(1), 30);
    // A size of 0 or a product above 90 gives 30, and 3 by 0 gives 15, so 5 replaces the missing
    // factor. The last call has a product of 2^60, which would overflow a 32-bit int.
    EXPECT_EQ(gridSlotCount(0, 0), 30);
    EXPECT_EQ(gridSlotCount(10, 10), 30);
    EXPECT_EQ(gridSlotCount(9, 10), 90);
    EXPECT_EQ(gridSlotCount(3, 0), 15);
    EXPECT_EQ(gridSlotCount(1 << 30, 1 << 30), 30);
    EXPECT_EQ(playerNumberOfEntityId(1042), 42);
    EXPECT_EQ(playerNumberOfEntityId(7), 7);
    EXPECT_EQ(playerNumberOfEntityId(0), -1);
}

}  // namespace
