// The style builders read the interface model's own records.
#include "ui/model/zone_definition.hpp"
#include "ui/model/zone_styles.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/tooltip.hpp"

#include <gtest/gtest.h>

namespace {

// A font_px of 0 means unset and becomes 14, while align passes unchanged into anchor. With no
// font_id set, the style's fontId reads "default"; a font_id such as "spectral" replaces it.
TEST(ModelRecords, TextStyleFromZoneAndStateStyle) {
    KivaUiZoneDefinition zone;
    zone.font_px = 0;
    zone.align = 8;
    zone.text_bold = true;
    KivaTextStyle s = textStyleFromZone(zone);
    EXPECT_EQ(s.size, 14u);
    EXPECT_EQ(s.anchor, 8);
    EXPECT_TRUE(s.bold);
    EXPECT_STREQ(s.fontId, "default");
    zone.font_id = "spectral";
    EXPECT_STREQ(textStyleFromZone(zone).fontId, "spectral");
    KivaUiStateStyle state;
    state.font_px = 20;
    EXPECT_EQ(textStyleFromTextBlock(state).size, 20u);
}

// A hint left at its own defaults still has to give a complete style: an almost opaque dark box
// (alpha 245), light text and 11 px type.
TEST(ModelRecords, TooltipFromZoneHintDefaults) {
    KivaUiZoneHint hint;
    KivaHintStyle s = tooltipStyleFromHint("hint", hint, nullptr);
    EXPECT_EQ(s.boxColor, sf::Color(20, 24, 34, 245));
    EXPECT_EQ(s.textColor, sf::Color(230, 235, 245, 255));
    EXPECT_EQ(s.fontPx, 11u);
}

}  // namespace
