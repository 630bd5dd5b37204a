/*
 * Draws text and small controls straight to the fixture's render target, then checks the captured
 * pixels. Each test draws first and calls capture before it reads img or at(). The text test
 * measures the box around the inked pixels, while the gallery test probes single points chosen to
 * land on a fill or an outline. The expected colours are results of alpha blending, so a change to
 * a fill, its alpha or the background moves them.
 */
#include "gui_fixture.hpp"
#include "support/demo_root.hpp"
#include "widgets/color_picker.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/graphic_dialog.hpp"
#include "widgets/ref_picker.hpp"
#include "widgets/styled_text.hpp"

namespace {

using tavri::test::GuiTest;

TEST_F(GuiTest, StyledTextDefaultsAndAnchor) {
    auto root = tavri::test::makeDemoRoot();
    KivaUiFontSet fonts;
    ASSERT_TRUE(loadUiFonts(fonts, root->path()));
    KivaTextStyle style;
    style.size = 0;
    style.anchor = 8;
    style.fontId = "no-such-font";  // falls back to "default"
    drawStyledText(rt, fonts, {100, 100, 200, 60}, "Ёлка", style, 4);
    capture("styled_text");
    // The fill is (230, 235, 240) where a glyph covers a pixel fully.
    EXPECT_GT(count(sf::Color(230, 235, 240), 100, 100, 300, 160), 5);
    // The minimums start at the far edge and the maximums at 0, so the first inked pixel replaces
    // them all.
    int minX = 640, maxX = 0, minY = 480, maxY = 0, n = 0;
    for (unsigned y = 0; y < 480; ++y)
        for (unsigned x = 0; x < 640; ++x)
            if (img.getPixel(x, y).r > 100) {
                ++n;
                minX = std::min<int>(minX, x);
                maxX = std::max<int>(maxX, x);
                minY = std::min<int>(minY, y);
                maxY = std::max<int>(maxY, y);
            }
    // With no ink the bounds would keep their starting values, so the test stops here before
    // comparing them.
    ASSERT_GT(n, 10);
    // Bottom-right with inset 4: the ink ends just inside (296, 156).
    EXPECT_LE(maxX, 296);
    EXPECT_GE(maxX, 292);
    EXPECT_LE(maxY, 156);
    EXPECT_GE(maxY, 152);
    // Size 0 draws at 14 px: the capital Ё is 13 to 17 px tall.
    EXPECT_GE(maxY - minY, 10);
    EXPECT_LE(maxY - minY, 18);
}

TEST_F(GuiTest, SmallControlsGallery) {
    drawCheckbox(rt, &font, {20, 20, 20, 20}, true, 0, sf::Color(30, 30, 30), sf::Color(200, 200, 200),
                 sf::Color(0, 255, 0));
    drawCheckbox(rt, &font, {60, 20, 20, 20}, true, 2, sf::Color(30, 30, 30), sf::Color(200, 200, 200),
                 sf::Color(0, 255, 0));
    const sf::FloatRect toggle = drawOnOffToggleRow(drawText, rt, {20, 60, 200, 22}, 60, "Звук", true, 12, nullptr,
                                                    sf::Color::White, sf::Color(0, 255, 0), sf::Color::Red);
    drawStyleToggleButton(rt, &font, drawText, {240, 20, 22, 22}, "B", true, true, false, false);
    drawColorSwatch(rt, {20, 100, 30, 20}, KivaUiColor{}, false, true);
    drawRefPickerField(rt, drawText, &font, {20, 140, 200, 22}, "Меч", true, false);
    drawGraphicField(rt, drawText, {20, 180, 200, 22}, "", true, true);
    capture("small_controls");
    // The red limit keeps the light outline (200, 200, 200) out of the count, and the green limit
    // keeps out the dark fill (30, 30, 30).
    auto greenInk = [&](unsigned x0) {
        int n = 0;
        for (unsigned y = 20; y < 40; ++y)
            for (unsigned x = x0; x < x0 + 20; ++x)
                if (at(x, y).g > 120 && at(x, y).r < 100) ++n;
        return n;
    };
    EXPECT_GT(greenInk(20), 3);  // the mark
    EXPECT_EQ(greenInk(60), 0);  // mark style 2 draws none
    // The switch sits at the row's right end: 20 + 200 - 64 = 156.
    EXPECT_FLOAT_EQ(toggle.left, 20 + 200 - 64);
    // Blended over black, 42 * 230 / 255 = 37.9, which reads back as 38.
    EXPECT_EQ(at(toggle.left + 3, toggle.top + 16), sf::Color(38, 52, 43));  // 42,58,48 at alpha 230
    EXPECT_EQ(at(241, 21), sf::Color(55, 73, 102));                          // 58,78,108 at alpha 240
    EXPECT_EQ(at(25, 105), sf::Color(25, 27, 32));     // unset, disabled swatch: 35,38,45 at alpha 180
    EXPECT_EQ(at(19, 105), sf::Color(140, 170, 220));  // active outline
    EXPECT_EQ(at(22, 182), sf::Color(60, 78, 104));    // active graphic field: 70,90,120 at alpha 220
}

}  // namespace
