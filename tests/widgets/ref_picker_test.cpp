/*
 * Runs the reference picker through whole user actions: open, press, type, drag, then read the
 * result it leaves. A small harness holds the picker with its latest layout, and tests aim their
 * presses at rectangles from that layout instead of fixed positions. Since filtering, resizing and
 * scrolling can change the layout, the harness computes it again after every event while the
 * picker is open. The outcome is read from result, which is 1 for a chosen row, 2 for a cleared
 * key and 3 for a cancel.
 */
#include "event_builders.hpp"
#include "widgets/ref_picker.hpp"

#include <gtest/gtest.h>

namespace {

using namespace tavri::test;

// Opening, layout and event handling all have to be given the same screen rectangle, or hits would
// be tested against a different placement.
const sf::FloatRect kScreen(0, 0, 1600, 900);

KivaRefPickerRow row(std::string key, std::vector<std::string> cells) { return {std::move(key), std::move(cells)}; }

// The clock is declared first, so it exists before the picker opens and is destroyed after it.
struct Picker {
    FakeTime time;
    KivaRefPicker p;
    KivaRefPickerLayout l;
    explicit Picker(const KivaRefPickerRequest& r) {
        openRefPicker(p, kScreen, r);
        relayout();
    }
    void relayout() { l = layoutRefPicker(p, kScreen); }
    void send(const KivaInputEvent& e, float x = 0, float y = 0) {
        handleRefPickerEvent(p, e, x, y, kScreen, nullptr);
        // Once the picker has closed, l keeps the last layout from while it was open.
        if (p.open) relayout();
    }
    void press(float x, float y) { send(mousePress(x, y), x, y); }
    void pressIn(const sf::FloatRect& r) { press(r.left + r.width / 2, r.top + r.height / 2); }
    // Here k counts rows on the screen from the top of the area, not indices into p.rows; sorting,
    // filtering and scrolling change which row is hit.
    void pressRow(int k) { press(l.rowsArea.left + 20, l.rowsArea.top + 22.f * k + 10); }
    std::vector<std::string> visibleKeys() const {
        std::vector<std::string> keys;
        // visibleRows holds indices into rows in display order, so the keys show filtering and
        // sorting together.
        for (int i : p.visibleRows) keys.push_back(p.rows[static_cast<std::size_t>(i)].key);
        return keys;
    }
};

KivaRefPickerRequest names() {
    KivaRefPickerRequest r;
    r.title = "Pick";
    r.columnTitles = {"Name", "Town"};
    // Two rows share a town so that sorting by it has a tie, and the letters "ва" occur in two of
    // the names, once in upper case.
    r.rows = {row("1", {"Иван", "Тверь"}), row("2", {"Вадим", "Омск"}), row("3", {"Анна", "Тверь"})};
    return r;
}

TEST(RefPicker, ColumnsWithoutTitles) {
    KivaRefPickerRequest r;
    // Three cells without titles give two columns with made-up names, and a request with no rows
    // at all gives none.
    r.rows = {row("a", {"x", "y", "z"})};
    Picker t(r);
    ASSERT_EQ(t.p.columnCount, 2);
    EXPECT_EQ(t.p.columnTitles[0], "col_1");
    EXPECT_EQ(t.p.columnTitles[1], "col_2");
    Picker none{KivaRefPickerRequest{}};
    EXPECT_EQ(none.p.columnCount, 0);
    EXPECT_TRUE(none.p.visibleRows.empty());
}

TEST(RefPicker, CurrentKeyAndDelete) {
    KivaRefPickerRequest r = names();
    // A key of spaces counts as no key, so the selection falls on the first row and the third
    // button does nothing.
    r.currentKey = "   ";
    Picker blank(r);
    EXPECT_FALSE(blank.p.hasCurrentKey);
    EXPECT_EQ(blank.p.selected, 0);
    blank.pressIn(blank.l.buttons.third);
    EXPECT_TRUE(blank.p.open);
    r.currentKey = "2";
    Picker cur(r);
    EXPECT_EQ(cur.p.currentRow, 1);
    EXPECT_EQ(cur.p.selected, 1);
    // With a current key, the third button closes with result 2 and an empty key, which tells a
    // cleared value from a cancel.
    cur.pressIn(cur.l.buttons.third);
    EXPECT_EQ(cur.p.result, 2);
    EXPECT_TRUE(cur.p.resultKey.empty());
}

TEST(RefPicker, FilterContainsAndStartsWith) {
    Picker t(names());
    t.pressIn(t.l.filterToggle);
    ASSERT_TRUE(t.p.filterRowOpen);
    t.press(t.l.filterRow.left + 10, t.l.filterRow.top + 10);
    ASSERT_EQ(t.p.activeFilterColumn, 0);
    t.send(textEntered(0x0432));  // в
    t.send(textEntered(0x0430));  // а
    // Matching ignores case: "ва" is found inside "Иван" and at the start of "Вадим". In the other
    // mode only "Вадим" remains.
    EXPECT_EQ(t.visibleKeys(), (std::vector<std::string>{"1", "2"}));
    t.pressIn(t.l.matchButton);
    EXPECT_EQ(t.p.matchMode, 1);
    EXPECT_EQ(t.visibleKeys(), (std::vector<std::string>{"2"}));
    // Enter while typing chooses the selected row.
    t.press(t.l.filterRow.left + 10, t.l.filterRow.top + 10);
    t.send(keyPress(sf::Keyboard::Enter));
    EXPECT_EQ(t.p.result, 1);
    EXPECT_EQ(t.p.resultKey, "2");
}

TEST(RefPicker, ClosingFilterRowShowsAllAndReopeningReapplies) {
    Picker t(names());
    t.pressIn(t.l.filterToggle);
    t.press(t.l.filterRow.left + 10, t.l.filterRow.top + 10);
    t.send(textEntered(0x0430));  // а: Иван, Вадим, Анна all contain it
    t.send(textEntered(0x043D));  // ан: Иван, Анна
    EXPECT_EQ(t.visibleKeys().size(), 2u);
    // Closing the filter row stops the filter but keeps its text, so opening it again brings back
    // the two matches.
    t.pressIn(t.l.filterToggle);
    EXPECT_EQ(t.visibleKeys().size(), 3u);
    t.pressIn(t.l.filterToggle);
    EXPECT_EQ(t.visibleKeys().size(), 2u);
}

TEST(RefPicker, DoubleClickTiming) {
    Picker t(names());
    t.pressRow(1);
    t.time.advanceMs(500);
    // 500 ms is too slow for a double click, so this press only selects, but it counts as a new
    // first press. The next one comes 300 ms after it and chooses the row.
    t.pressRow(1);
    EXPECT_TRUE(t.p.open);
    EXPECT_EQ(t.p.selected, 1);
    t.time.advanceMs(300);
    t.pressRow(1);
    EXPECT_FALSE(t.p.open);
    EXPECT_EQ(t.p.resultKey, "2");
}

TEST(RefPicker, SortTwiceReversesAndTiesKeepKeyOrder) {
    Picker t(names());
    const sf::FloatRect h = t.l.header;
    const float col1 = h.left + 4 + t.l.widths[0] + 10;
    t.press(col1, h.top + 10);
    EXPECT_EQ(t.visibleKeys(), (std::vector<std::string>{"2", "1", "3"}));  // Омск, Тверь(1), Тверь(3)
    t.press(col1, h.top + 10);
    // The order is reversed by town only: keys 1 and 3 tie and stay in key order, so this is not
    // the earlier list read backwards.
    EXPECT_EQ(t.visibleKeys(), (std::vector<std::string>{"1", "3", "2"}));
}

TEST(RefPicker, PressOutsideCancelsButGripResizes) {
    Picker t(names());
    const sf::FloatRect pn = t.l.panel;
    // The grip reaches a little beyond the panel, so it must be tested before the rule that a
    // press outside cancels.
    t.press(pn.left + pn.width + 3, pn.top + pn.height + 3);  // right of and below the grip
    EXPECT_TRUE(t.p.open);
    EXPECT_TRUE(t.p.resizing);
    // Dragging far past the opposite corner must stop at the smallest size, 380 by 280, with each
    // column still at least 48 wide.
    t.send(mouseMove(pn.left - 500, pn.top - 500), pn.left - 500, pn.top - 500);
    EXPECT_GE(t.p.dialogWidth, 380);
    EXPECT_GE(t.p.dialogHeight, 280);
    t.send(mouseRelease(0, 0));
    EXPECT_FALSE(t.p.resizing);
    for (float w : t.p.columnWidths) EXPECT_GE(w, 48);
    t.relayout();
    t.press(t.l.panel.left + 30, t.l.panel.top + 12);  // empty spot inside
    EXPECT_TRUE(t.p.open);
    t.press(5, 5);
    EXPECT_FALSE(t.p.open);
    EXPECT_EQ(t.p.result, 3);
}

TEST(RefPicker, ColumnResizeKeepsMinimum) {
    Picker t(names());
    const float split = t.l.header.left + 4 + t.l.widths[0];
    const float before1 = t.p.columnWidths[1];
    t.press(split, t.l.header.top + 10);
    ASSERT_TRUE(t.p.columnResizing);
    // The split moves width from one column to the other, so the drag ends when the right column
    // is down to 48.
    t.send(mouseMove(split + 1000, 0), split + 1000, 0);
    EXPECT_FLOAT_EQ(t.p.columnWidths[1], 48);
    EXPECT_GT(t.p.columnWidths[0], before1);
    t.send(mouseRelease(0, 0));
    EXPECT_FALSE(t.p.columnResizing);
}

TEST(RefPicker, KeysMoveSelectionAndScroll) {
    KivaRefPickerRequest r;
    r.columnTitles = {"n"};
    for (int i = 0; i < 100; ++i) r.rows.push_back(row(std::to_string(i), {"row " + std::to_string(i)}));
    Picker t(r);
    EXPECT_FALSE(t.l.rowsFit);
    for (int i = 0; i < 40; ++i) t.send(keyPress(sf::Keyboard::Down));
    EXPECT_EQ(t.p.selected, 40);
    // Row 40 ends at 41 * 22 = 902, so the offset must be at least 902 less the visible height;
    // the 0.01 allows for float rounding.
    EXPECT_GE(t.p.scrollOffset, 41 * 22 - t.l.rowsArea.height - 0.01f);
    t.send(keyPress(sf::Keyboard::Escape));
    EXPECT_EQ(t.p.result, 3);
}

}  // namespace
