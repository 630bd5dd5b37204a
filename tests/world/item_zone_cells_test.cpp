/*
 * Checks how a pointer position in an interface zone becomes a cell, a slot and finally an item.
 * The zone's kind selects the rule, its rectangle is divided into cells, and the context supplies
 * the item source: the character, another window's character, raw ids, an open container or a
 * custom provider. The context holds plain pointers to these sources, so they must outlive the
 * lookups. Container filling and the corpse text are covered at the end.
 */
#include "world/character_items.hpp"
#include "world/item_zone_cells.hpp"
#include "world/open_container.hpp"

#include "base/localisation.hpp"
#include "net/view_replies.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace {

KivaItemZoneInfo zone(KivaItemZoneClass kind) {
    KivaItemZoneInfo z;
    z.kind = kind;
    return z;
}

TEST(ItemZoneCells, GridCells) {
    const sf::FloatRect rect(0, 0, 300, 250);
    const auto full = zone(KivaItemZoneClass::inventoryFull);
    // Six columns by five rows give 50x50 cells, so (299, 249) is column 5, row 4: 4 * 6 + 5 = 29.
    EXPECT_EQ(gridCellAtPoint(full, rect, 299, 249, 7, 0), 29);  // first index ignored
    EXPECT_EQ(gridCellAtPoint(full, rect, 0, 0, 7, 0), 0);
    // The right edge is exclusive: x 300 is already outside.
    EXPECT_EQ(gridCellAtPoint(full, rect, 300, 10, 0, 0), -1);
    EXPECT_EQ(gridCellAtPoint(full, rect, -1, 5, 0, 0), -1);
    // A zero-width rectangle has no cells and must not lead to a division by its width.
    EXPECT_EQ(gridCellAtPoint(full, sf::FloatRect(0, 0, 0, 250), 0, 0, 0, 0), -1);

    auto quick = zone(KivaItemZoneClass::inventoryQuick);
    quick.columns = 5;
    const sf::FloatRect bar(10, 10, 100, 20);
    EXPECT_EQ(gridCellAtPoint(quick, bar, 10, 10, 30, 0), 30);
    // Five cells of 20 pixels: x 109 is 99 into the bar, cell 4, plus the first index 30.
    EXPECT_EQ(gridCellAtPoint(quick, bar, 109, 29, 30, 0), 34);
    quick.columns = 4;  // only 3 or 5 are taken
    // Falls back to six columns, so 99 pixels into the bar is cell 5. With 2 as the last argument
    // the answer moves on by one row of six, to 11.
    EXPECT_EQ(gridCellAtPoint(quick, bar, 109, 29, 0, 0), 5);
    EXPECT_EQ(gridCellAtPoint(quick, bar, 109, 29, 0, 2), 11);
    EXPECT_EQ(gridCellAtPoint(zone(KivaItemZoneClass::equipSlot), rect, 1, 1, 0, 0), -1);

    // Three slots of 30 pixels each, with the right edge again outside.
    EXPECT_EQ(benchSlotAtPoint(zone(KivaItemZoneClass::itemCreationBench), sf::FloatRect(0, 0, 90, 30), 89, 5), 2);
    EXPECT_EQ(benchSlotAtPoint(zone(KivaItemZoneClass::itemCreationBench), sf::FloatRect(0, 0, 90, 30), 90, 5), -1);
    EXPECT_EQ(groundItemCellAtPoint(zone(KivaItemZoneClass::groundItems), rect, 299, 249), 29);
    // Here "no cell" is an empty optional instead of -1, so cell 0 still counts as a hit.
    EXPECT_FALSE(groundItemCellAtPoint(zone(KivaItemZoneClass::inventoryFull), rect, 1, 1));
    auto equip = zone(KivaItemZoneClass::equipSlot);
    equip.wearSlot = 9;
    EXPECT_FALSE(equipSlotOfZone(equip));
    equip.wearSlot = 8;
    EXPECT_EQ(equipSlotOfZone(equip), 8);
}

TEST(ItemZoneCells, InventorySlots) {
    KivaCharacterItems items;
    KivaItemZoneContext ctx;
    ctx.characterItems = &items;
    auto slot = zone(KivaItemZoneClass::inventorySlot);
    slot.systemName = "inv_7";
    slot.inventoryIndex = 7;
    EXPECT_EQ(inventorySlotOfZone(slot, ctx, {}, {}, "bag"), 7);
    ctx.bagPageOffset = 30;
    EXPECT_FALSE(inventorySlotOfZone(slot, ctx, {}, {}, "bag"));
    slot.inventoryIndex = -1;  // a zone named "inventory"
    ctx.bagPageOffset = 0;
    EXPECT_FALSE(inventorySlotOfZone(slot, ctx, {}, {}, "bag"));

    auto quick = zone(KivaItemZoneClass::inventoryQuick);
    quick.columns = 5;
    ctx.gridFirstIndex = 30;
    // With character items attached, slot 30 is refused, while 29 below is accepted.
    EXPECT_FALSE(inventorySlotOfZone(quick, ctx, sf::FloatRect(0, 0, 100, 20), {1, 1}, "bar"));
    // The callback takes precedence over gridFirstIndex: 25 plus cell 4 gives 29.
    ctx.firstIndexFor = [](const std::string&, const std::string&) { return 25; };
    EXPECT_EQ(inventorySlotOfZone(quick, ctx, sf::FloatRect(0, 0, 100, 20), {99, 1}, "bar"), 29);
    // Without character items the upper limit no longer applies and slot 30 is returned.
    ctx.characterItems = nullptr;
    ctx.firstIndexFor = nullptr;
    EXPECT_EQ(inventorySlotOfZone(quick, ctx, sf::FloatRect(0, 0, 100, 20), {1, 1}, "bar"), 30);
    quick.source = 2;
    EXPECT_FALSE(inventorySlotOfZone(quick, ctx, sf::FloatRect(0, 0, 100, 20), {1, 1}, "bar"));
}

TEST(ItemZoneCells, ItemsUnderPointer) {
    KivaCharacterItems own;
    parseItemInstance("5", own.bag[3]);
    parseItemInstance("9", own.equipment[2]);
    own.tattoos[1].StdIdx = 44;
    KivaItemZoneContext ctx;
    ctx.characterItems = &own;
    const sf::FloatRect rect(0, 0, 300, 250);

    auto slot = zone(KivaItemZoneClass::inventorySlot);
    slot.inventoryIndex = 3;
    EXPECT_EQ(zoneItemUnderPointer("bag", slot, ctx, std::nullopt, std::nullopt)->StdIdx, 5);
    slot.inventoryIndex = 4;
    EXPECT_FALSE(zoneItemUnderPointer("bag", slot, ctx, std::nullopt, std::nullopt));

    auto equip = zone(KivaItemZoneClass::equipSlot);
    equip.wearSlot = 2;
    EXPECT_EQ(zoneItemUnderPointer("eq", equip, ctx, std::nullopt, std::nullopt)->StdIdx, 9);
    KivaCharacterItems viewed;
    // Chooses the character by window name, so "other" looks at the empty character even though
    // the own one wears an item in slot 2.
    ctx.itemsForWindow = [&](const std::string& w) { return w == "other" ? &viewed : &own; };
    EXPECT_FALSE(zoneItemUnderPointer("other", equip, ctx, std::nullopt, std::nullopt));

    auto tattoo = zone(KivaItemZoneClass::tattooSlot);
    tattoo.wearSlot = 1;
    const auto t = zoneItemUnderPointer("eq", tattoo, ctx, std::nullopt, std::nullopt);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->StdIdx, 44);
    EXPECT_EQ(t->DurabilityMax, 1);

    auto grid = zone(KivaItemZoneClass::inventoryFull);
    // Source 2 makes the grid read the raw ids instead of the character's bag.
    grid.source = 2;
    std::array<int, 30> ids{};
    ids[0] = 1500;
    ids[1] = 2040;
    // The lowest id of its range carries a count of 0, which is shown as 1.
    ids[2] = 2100;
    ids[3] = 2300;
    ctx.rawItemIds = &ids;
    // Captures the context by reference, so the custom provider set further down affects later
    // calls. The point lies one pixel inside the cell: cell 3 gives (151, 1).
    auto at = [&](int cell) {
        const float x = (cell % 6) * 50.f + 1, y = (cell / 6) * 50.f + 1;
        return zoneItemUnderPointer("bag", grid, ctx, rect, sf::Vector2f(x, y));
    };
    EXPECT_FALSE(at(0));  // money shows no item
    ASSERT_TRUE(at(1));
    EXPECT_EQ(at(1)->StdIdx, 13);
    EXPECT_EQ(at(1)->Count, 40);
    EXPECT_EQ(at(2)->StdIdx, 16);
    EXPECT_EQ(at(2)->Count, 1);
    EXPECT_EQ(at(3)->StdIdx, 2300);
    EXPECT_FALSE(at(4));

    // A filled optional with an empty item is a final answer; the lookup must not go on to the raw
    // ids, which hold an item in cell 1.
    ctx.customItem = [](const std::string&, const KivaItemZoneInfo&, sf::Vector2f) {
        return std::optional<KivaItemInstance>(KivaItemInstance{});
    };
    EXPECT_FALSE(at(1));  // the custom provider answered: nothing there
}

TEST(ItemZoneCells, ContainerFillAndGround) {
    KivaContainerReply reply;
    reply.kind = 3;
    reply.tab = 7;
    reply.name = "depot";
    reply.slots = {"5", "", "1020", "-3"};
    KivaOpenContainer box;
    // A requested size of 0 is raised to 1, so the remaining strings of the reply are dropped.
    parseContainerContents(reply, box, 0);
    EXPECT_EQ(box.items.size(), 1u);
    // 120 is cut to 90, the capacity of kind 3. Slots beyond the four strings stay in the list as
    // well.
    parseContainerContents(reply, box, 120);
    ASSERT_EQ(box.items.size(), 90u);
    EXPECT_EQ(box.kind, 3);
    EXPECT_EQ(box.id, 7);
    EXPECT_EQ(box.name, "depot");
    EXPECT_EQ(box.items[0].StdIdx, 5);
    EXPECT_TRUE(isMoneyStack(box.items[2]));
    EXPECT_FALSE(itemSlotOccupied(box.items[3]));

    KivaItemZoneContext ctx;
    ctx.openContainer = &box;
    const auto ground = zone(KivaItemZoneClass::groundItems);
    // Cells are 10 pixels wide, so x 25 is cell 2. Unlike the raw id grid, the ground zone does
    // return money.
    EXPECT_TRUE(
        isMoneyStack(*zoneItemUnderPointer("loot", ground, ctx, sf::FloatRect(0, 0, 60, 50), sf::Vector2f(25, 1))));
    EXPECT_FALSE(zoneItemUnderPointer("loot", ground, ctx, sf::FloatRect(0, 0, 60, 50), sf::Vector2f(15, 1)));
    // Kind 0 means no container is open, so even the item still held in cell 0 is not returned.
    box.kind = 0;
    EXPECT_FALSE(zoneItemUnderPointer("loot", ground, ctx, sf::FloatRect(0, 0, 60, 50), sf::Vector2f(1, 1)));

    tavri::test::TempDir none;
    reloadLanguages(none.path());
    EXPECT_EQ(corpseLookLine(""), "");
    EXPECT_EQ(corpseLookLine("Rat"), "You see a corpse ( Rat )");
}

}  // namespace
