// Which row of a fixed-height list zone a point hits: the gap below a row,
// the scroll bar strip and the point outside the zone.
#include "ui/runtime/tables/list_row_hits.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

KivaUiZoneDefinition listZone(int rowHeight, int gap, bool textScroll) {
    KivaUiZoneDefinition zone;
    zone.list_row_height = rowHeight;
    zone.answer_item_gap = gap;
    zone.friends_row_gap = gap;
    zone.text_scroll = textScroll;
    return zone;
}

const sf::FloatRect kRect{100.f, 50.f, 200.f, 100.f};

TEST(ListRowHits, RarityRowsLeaveTheGapBelowEachRowUnhit) {
    const KivaUiZoneDefinition zone = listZone(20, 4, false);
    struct Case {
        float x, y, offset;
        int row;
    };
    const std::vector<Case> cases = {
        {110, 50, 0, 0},    {110, 69, 0, 0},  {110, 71, 0, -1},  // 21 below the top: the gap
        {110, 75, 0, 1},    {110, 60, 48, 2}, {110, 149, 200, -1},
        {99, 60, 0, -1},    {300, 60, 0, -1},  // outside the zone rectangle
        {110, 60, -20, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " offset " << c.offset);
        EXPECT_EQ(rarityLootRowAt(zone, kRect, c.x, c.y, c.offset), c.row);
    }
    // Eleven rows only: row 11 is past the last rarity.
    EXPECT_EQ(rarityLootRowAt(zone, kRect, 110, 50, 11 * 24), -1);
    EXPECT_EQ(rarityLootRowAt(zone, kRect, 110, 50, 10 * 24), 10);
}

TEST(ListRowHits, TheScrollStripIsReservedOnlyWhenTheListOverflows) {
    struct Case {
        const char* what;
        bool textScroll;
        int rows;
        float x;
        int stringRow;  // a name list
        int spacedRow;  // a list of spaced rows, which reserves the strip whenever it overflows
    };
    const std::vector<Case> cases = {
        {"overflow, no text_scroll, on the strip", false, 10, 295, 0, -1},
        {"overflow, text_scroll, on the strip", true, 10, 295, -1, -1},
        {"fits, text_scroll, on the strip", true, 2, 295, 0, 0},
        {"overflow, text_scroll, left of the strip", true, 10, 280, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KivaUiZoneDefinition zone = listZone(20, 0, c.textScroll);
        EXPECT_EQ(stringListRowAt(zone, kRect, c.x, 55, 0, c.rows), c.stringRow);
        EXPECT_EQ(spacedListRowAt(zone, listRowHeight(zone), 0.f, kRect, c.x, 55, 0, c.rows), c.spacedRow);
    }
    // No rows, no hit.
    EXPECT_EQ(stringListRowAt(listZone(20, 0, false), kRect, 110, 55, 0, 0), -1);
}

TEST(ListRowHits, RowHeightsFollowTheZone) {
    KivaUiZoneDefinition zone;
    zone.font_px = 0;
    EXPECT_EQ(listRowHeight(zone), 18.f);  // 14 + 4
    zone.font_px = 20;
    EXPECT_EQ(listRowHeight(zone), 24.f);
    zone.list_row_height = 15;
    EXPECT_EQ(listRowHeight(zone), 15.f);
}

TEST(ListRowHits, TheAutolootTableHeaderHitsNoRow) {
    const KivaUiZoneDefinition zone = listZone(20, 0, false);  // header 24 high
    EXPECT_EQ(autolootTableRowAt(zone, kRect, 110, 60, 0, 5, true), -1);
    EXPECT_EQ(autolootTableRowAt(zone, kRect, 110, 75, 0, 5, true), 0);
    EXPECT_EQ(autolootTableRowAt(zone, kRect, 110, 60, 0, 5, false), 0);
    EXPECT_EQ(autolootTableRowAt(zone, kRect, 110, 95, 0, 5, true), 1);
    EXPECT_EQ(autolootTableRowAt(zone, kRect, 110, 95, 0, 0, true), -1);
}

}  // namespace
