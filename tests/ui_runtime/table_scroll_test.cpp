// A table scrolled so that its selected row shows whole, once asked.
#include "ui/runtime/tables/table_zone_layout.hpp"

#include <gtest/gtest.h>

#include <string>

#include "table_fixture.hpp"

namespace {

using tavri::test::col;
using tavri::test::row;
using tavri::test::tableZone;

// Each key ends in its row's index, so the row numbers in the cases below name the selected key
// directly: 25 is r25. Thirty rows are enough for r25 to lie below the view at offset 0.
KivaUiTableSourceData thirtyRows() {
    KivaUiTableSourceData d;
    d.source = 4;
    d.columns = {col("name", 120), col("steps", 60, true)};
    for (int i = 0; i < 30; ++i) d.rows.push_back(row("r" + std::to_string(i), {"Macro " + std::to_string(i), "1"}));
    return d;
}

}  // namespace

TEST(TableScroll, SelectedRowIsRevealedOnceAndNotDuringADrag) {
    const KivaUiZoneDefinition zone = tableZone(4);
    KivaUiWindowDefinition window;
    window.system_name = "w";
    const sf::FloatRect rect(0, 0, 300, 200);
    struct Case {
        const char* what;
        std::string selected;
        float offsetBefore;
        bool dragged;
        int wantTopRow;     // offset = row x h, or
        int wantBottomRow;  // offset = (row + 1) x h - body; -1: offset unchanged
    } cases[] = {
        {"below the view: its bottom meets the body's", "r25", 0.f, false, -1, 25},
        {"above the view: its top at the top", "r3", 400.f, false, 3, -1},
        {"already shown", "r1", 0.f, false, -1, -1},
        {"while the bar is dragged", "r25", 0.f, true, -1, -1},
    };
    for (const Case& c : cases) {
        // A fresh state for each case, because the build writes both the offset and the scroll
        // request back into it.
        KivaUiListZoneScrollState state;
        state.selectedRowKey = c.selected;
        state.scrollToSelection = true;
        state.verticalRange.offset = c.offsetBefore;
        state.verticalBarDragged = c.dragged;
        state.verticalBar.offset = c.offsetBefore;
        KivaUiTableLayout layout;
        buildTableLayoutForZone(layout, nullptr, window, zone, rect, thirtyRows(), &state, nullptr);
        // Row and body heights come from the finished layout, so the expected offsets follow the
        // style and no pixel size is fixed here.
        const float h = layout.view.style.rowHeight;
        const float body = layout.tableRect.height - tableHeaderArea(layout.view);
        float want = c.offsetBefore;
        if (c.wantTopRow >= 0) want = static_cast<float>(c.wantTopRow) * h;
        // With rows of 20 and a body of 180, r25 would need 26 x 20 - 180 = 340.
        if (c.wantBottomRow >= 0) want = static_cast<float>(c.wantBottomRow + 1) * h - body;
        EXPECT_NEAR(state.verticalRange.offset, want, 0.5f) << c.what;
        // The build uses up the request even when the row already showed, but a drag leaves it
        // pending.
        EXPECT_EQ(state.scrollToSelection, c.dragged) << c.what;
    }
    // Asked no more, the view stays where the player scrolls it.
    KivaUiListZoneScrollState state;
    // The request flag is left unset here. r25 is out of view at offset 0, so a scroll made
    // without being asked would change the offset.
    state.selectedRowKey = "r25";
    state.verticalRange.offset = 0.f;
    KivaUiTableLayout layout;
    buildTableLayoutForZone(layout, nullptr, window, zone, rect, thirtyRows(), &state, nullptr);
    EXPECT_EQ(state.verticalRange.offset, 0.f);
}
