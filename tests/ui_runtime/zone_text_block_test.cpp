// A text block's style over its zone's, and paragraph spacing.
#include "ui/runtime/zone_text_block.hpp"

#include <gtest/gtest.h>

TEST(ZoneTextBlock, BlockValuesReplaceTheZonesOnlyWhereSet) {
    KivaUiZoneDefinition zone;
    zone.font_px = 16;
    zone.font_id = "serif";
    zone.text_color = makeUiColor(10, 20, 30);
    zone.text_bold = true;
    zone.align = 4;

    // Alpha, weight and anchor need care with an unset block: bold comes out false and the anchor
    // 0, although the zone holds true and 4.
    KivaUiTextStyle unset;  // no size, font or colour: the zone's stay; flags are the block's
    KivaTextStyle s = zoneTextBlockStyle(unset, zone);
    EXPECT_EQ(s.size, 16u);
    EXPECT_STREQ(s.fontId, "serif");
    EXPECT_EQ(s.color.r, 10);
    EXPECT_FALSE(s.bold);
    EXPECT_EQ(s.anchor, 0);

    KivaUiTextStyle block;
    block.font_px = 11;
    block.font_id = "mono";
    block.text_color = makeUiColor(200, 100, 50);
    // The alpha is set after makeUiColor, and zoneTextBlockStyle hands it on as the separate alpha
    // of the result, 128 here.
    block.text_color.a = 128;
    block.italic = true;
    s = zoneTextBlockStyle(block, zone);
    EXPECT_EQ(s.size, 11u);
    EXPECT_STREQ(s.fontId, "mono");
    EXPECT_EQ(s.color.r, 200);
    EXPECT_EQ(s.alpha, 128);
    EXPECT_TRUE(s.italic);
}

TEST(ZoneTextBlock, SpacingTakesStoredGapsWithNegativesAsZero) {
    KivaUiZoneDefinition zone;
    // Only the negative gap changes: -3 becomes 0, while 7, 0 and 5 pass through as stored. The
    // line height does not come from the zone but from the second argument, 13 giving 15.
    zone.punishment_text_wrap_gap = -3;
    zone.punishment_text_paragraph_gap = 7;
    zone.punishment_text_header_gap = 0;
    zone.answer_item_gap = 5;
    const auto s = zoneTextSpacing(zone, 13);
    EXPECT_EQ(s.lineHeight, 15);
    EXPECT_EQ(s.wrapGap, 0);
    EXPECT_EQ(s.paragraphGap, 7);
    EXPECT_EQ(s.headerGap, 0);
    EXPECT_EQ(s.itemGap, 5);
}
