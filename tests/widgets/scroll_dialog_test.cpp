/*
 * Checks the arithmetic behind scrolling, button rows and font size presets on plain structs, with
 * no window or drawing. Scroll tests set content and view sizes first, then move the offset and
 * read back the state or thumb rectangle.
 */
#include "widgets/dialog_frame.hpp"
#include "widgets/scroll_bar.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ScrollRange, ToleranceAndWheel) {
    KivaScrollRange r;
    r.offset = 5;
    // An excess of 0.4 px counts as fitting, and the old offset is dropped to 0.
    resizeScrollRange(r, 100.4f, 100.f);
    EXPECT_FALSE(scrollRangeCanScroll(r));
    EXPECT_EQ(r.offset, 0.f);
    resizeScrollRange(r, 300, 100);
    r.offset = 10;
    EXPECT_TRUE(scrollRangeByWheel(r, 1, 22));
    EXPECT_EQ(r.offset, 0.f);
    r.offset = 200;
    // At the end, 300 - 100 = 200, the wheel is still taken though nothing moves; it is refused
    // only when the content fits.
    EXPECT_TRUE(scrollRangeByWheel(r, -1, 22));
    EXPECT_EQ(r.offset, 200.f);
    resizeScrollRange(r, 50, 100);
    EXPECT_FALSE(scrollRangeByWheel(r, -1, 22));
}

TEST(ScrollBar, ThumbGeometryAndPress) {
    KivaScrollBar b;
    configureScrollBar(b, false, {10, 0, 10, 200}, 1000, 100);
    b.offset = 450;
    sf::FloatRect t = scrollBarThumbRect(b);
    // The thumb is 200 * 100 / 1000 = 20 long, leaving 180 of travel. Offset 450 of 900 puts it
    // halfway, at 90.
    EXPECT_FLOAT_EQ(t.height, 20);
    EXPECT_FLOAT_EQ(t.top, 90);
    EXPECT_FLOAT_EQ(t.left, 11);
    EXPECT_FLOAT_EQ(t.width, 8);

    KivaScrollBar small;
    configureScrollBar(small, false, {0, 0, 10, 50}, 120, 100);
    EXPECT_NEAR(scrollBarThumbRect(small).height, 41.6667f, 1e-3);

    // Press on the track below the thumb centres the thumb; no drag starts.
    b.offset = 0;
    EXPECT_TRUE(pressScrollBar(b, 15, 150));
    EXPECT_FALSE(b.dragging);
    EXPECT_FLOAT_EQ(scrollBarThumbRect(b).top, 140);
    const float before = b.offset;
    dragScrollBar(b, 15, 10);
    EXPECT_EQ(b.offset, before);
    // Press on the thumb drags it.
    EXPECT_TRUE(pressScrollBar(b, 15, 145));
    EXPECT_TRUE(b.dragging);
    // The thumb was taken 5 px below its top, so the pointer at 5 puts the top at 0.
    dragScrollBar(b, 15, 5);
    EXPECT_EQ(b.offset, 0.f);
    // Cannot scroll: no press.
    KivaScrollBar none;
    configureScrollBar(none, false, {0, 0, 10, 50}, 100.4f, 100);
    EXPECT_FALSE(pressScrollBar(none, 5, 5));
}

TEST(ButtonRow, LayoutAndHits) {
    // Only 26 px remain inside the margins, so each button keeps its 40 px minimum and the row
    // runs past the panel.
    KivaButtonRow narrow = layoutButtonRow({0, 0, 50, 100}, 12, 60, 26, true);
    EXPECT_FLOAT_EQ(narrow.first.width, 40);
    EXPECT_FLOAT_EQ(narrow.third.left, 12 + 48 + 48);
    KivaButtonRow two = layoutButtonRow({100, 0, 300, 200}, 12, 160, 26, false);
    EXPECT_FALSE(two.hasThird);
    EXPECT_FLOAT_EQ(two.first.width, (300 - 24 - 8) / 2.f);
    EXPECT_FALSE(hitDeleteButton(two, 0, 0, true));
    const sf::FloatRect c = two.second;
    EXPECT_TRUE(hitCancelButton(two, c.left, c.top));
    // Right and bottom edges lie outside the button, left and top inside.
    EXPECT_FALSE(hitCancelButton(two, c.left + c.width, c.top));
    EXPECT_FALSE(hitCancelButton(two, c.left, c.top + c.height));
    EXPECT_TRUE(sf::FloatRect(10, 10, -5, -5).contains(6, 6));
}

TEST(FontPresets, Table) {
    EXPECT_EQ(fontSizePresetCount(), 13);
    // A size missing from the table falls back to 14, as does index 13, one past the end.
    EXPECT_EQ(fontSizePresetIndex(17), 4);
    EXPECT_EQ(fontSizePresetLabel(17), "14");
    EXPECT_EQ(fontSizePresetAt(13), 14u);
    EXPECT_EQ(fontSizePresetAt(12), 32u);
    EXPECT_EQ(fontSizePresetLabels().size(), 13u);
}

}  // namespace
