/*
 * Draws each widget into the off-screen target, captures the frame and checks single pixels at
 * positions worked out from the widget's own geometry. Drawing has to come before the capture, as
 * the pixel reads use the captured image. Exact comparison is used for opaque colours, and a small
 * tolerance where translucent layers blend.
 */
#include "event_builders.hpp"
#include "gui_fixture.hpp"
#include "widgets/list_box.hpp"
#include "widgets/tab_strip.hpp"
#include "widgets/tooltip.hpp"

namespace {

using tavri::test::GuiTest;

TEST_F(GuiTest, TooltipFlipsAtRightAndBottomEdges) {
    KivaHintStyle s;
    s.text = "Подсказка\nвторая строка";
    // An opaque box gives its exact colour whatever lies behind it.
    s.boxColor = sf::Color(20, 24, 34, 255);
    drawTooltip(rt, drawText, 100, 100, s);
    // Pointer at (630, 470) on a 640 by 480 target: the box has no room to the right or below, so
    // it flips both ways.
    drawTooltip(rt, drawText, 630, 470, s);
    capture("tooltip");
    // Normal: box corner at (mouse + 14, mouse + 16), outline 1 px outside.
    EXPECT_EQ(at(115, 117), sf::Color(20, 24, 34));
    EXPECT_EQ(at(113, 117), sf::Color(120, 140, 180));
    // Flipped: its right edge 8 px left of the pointer, above the pointer.
    EXPECT_EQ(at(630 - 8 - 2, 470 - 8 - 2), sf::Color(20, 24, 34));
    // The box ends at x = 622, so pixel 622 is the outline and 623 is untouched background.
    EXPECT_EQ(at(630 - 8, 470 - 20), sf::Color(120, 140, 180));
    EXPECT_EQ(at(630 - 7, 470 - 20), sf::Color::Black);
}

TEST_F(GuiTest, ListBoxOpensUpwardNearBottom) {
    KivaListBox b;
    std::vector<std::string> items = {"Один", "Два", "Три", "Четыре"};
    // Four rows and 4 px of padding need 92, but only 18 px remain below the field's end at 462.
    // The list therefore ends 2 px above the field and starts at 440 - 2 - 92 = 346.
    openListBox(b, {40, 440, 150, 22}, items, 1, 480, 8);
    ASSERT_TRUE(b.opensUpward);
    hoverListBox(b, 60, listBoxRect(b).top + 2 + 22 * 2 + 5);
    drawComboBox(rt, drawText, &font, {40, 440, 150, 22}, "Два", true, true);
    drawListBoxPopup(b, rt, drawText);
    capture("list_box");
    const sf::FloatRect list = listBoxRect(b);
    EXPECT_FLOAT_EQ(list.top, 440 - 2 - (4 * 22 + 4));
    // Close to the right edge, to read the row's background and not its text.
    const unsigned rx = static_cast<unsigned>(list.left + list.width - 6);
    auto rowY = [&](int i) { return static_cast<unsigned>(list.top + 2 + 22 * i + 10); };
    EXPECT_TRUE(tavri::test::near(at(rx, rowY(0)), sf::Color(39, 45, 57), 3));   // other row over the panel
    EXPECT_TRUE(tavri::test::near(at(rx, rowY(1)), sf::Color(51, 62, 86), 3));   // selected
    EXPECT_TRUE(tavri::test::near(at(rx, rowY(2)), sf::Color(64, 82, 118), 3));  // hovered
    EXPECT_EQ(at(39, 450), sf::Color(140, 170, 220));                            // highlighted closed-field outline
}

TEST_F(GuiTest, TabStripLooks) {
    KivaTabStrip s;
    s.originX = 20;
    s.originY = 20;
    for (int i = 0; i < 3; ++i) {
        KivaTabStripTab t;
        t.id = i;
        t.iconPath = "icon.png";
        // Tab 0 carries the separator, tab 1 gets the pointer and tab 2 is disabled, so one
        // picture shows all three looks.
        t.separatorAfter = i == 0;
        t.enabled = i != 2;
        s.tabs.push_back(t);
    }
    sf::Texture icon;
    sf::Image px;
    px.create(4, 4, sf::Color(250, 10, 10));
    icon.loadFromImage(px);
    const sf::FloatRect r1 = tabStripTabRect(s, 1);
    // Every icon path gets the same solid texture; the pointer 1 px inside tab 1 makes it hovered.
    drawTabStrip(
        s, rt, [&](const std::string&) { return &icon; }, r1.left + 1, r1.top + 1);
    capture("tab_strip");
    const sf::FloatRect r0 = tabStripTabRect(s, 0), r2 = tabStripTabRect(s, 2);
    EXPECT_TRUE(tavri::test::near(at(r0.left + 2, r0.top + 2), sf::Color(43, 48, 61), 3));
    EXPECT_TRUE(tavri::test::near(at(r1.left + 2, r1.top + 2), sf::Color(66, 83, 113), 3));
    EXPECT_EQ(at(r0.left + 14, r0.top + 14), sf::Color(250, 10, 10));  // icon, centred
    const sf::Color dim = at(r2.left + 14, r2.top + 14);
    // The icon adds about 250 * 110 / 255 = 108 of red, and the rest comes from the background
    // behind it.
    EXPECT_LT(dim.r, 200);  // disabled icon at alpha 110
    // Separator line at button right + gap + separatorWidth / 2.
    EXPECT_TRUE(tavri::test::near(at(r0.left + r0.width + 4 + 4, r0.top + 10), sf::Color(63, 70, 84), 3));
}

}  // namespace
