// The plain table view of a zone against the full table build: the same
// column widths where both apply, and the press guard that asks the plain
// view for a divider the full table hides.
#include "base/settings_hooks.hpp"
#include "game/commands/table_content_hooks.hpp"
#include "game/game.hpp"
#include "game/controls/install_controls.hpp"
#include "game/spells/install_spells.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/tables/table_view_for_zone.hpp"
#include "ui/runtime/tables/table_zone_layout.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct HooksReset {
    ~HooksReset() { setSettingsHooks({}); }
};

// The hotkey table of a runtime whose sources are the game's.
struct HotkeyTable {
    // Its destructor clears the process-wide hooks, so each case of a loop that builds a new table
    // starts without those of the case before.
    HooksReset reset;
    std::unique_ptr<KivaGame> game = std::make_unique<KivaGame>();
    KivaUiRuntime runtime;
    KivaUiGameDrawContext ctx;
    KivaUiWindowDefinition window;
    KivaUiZoneDefinition zone;

    HotkeyTable() {
        KivaUiGameDrawHooks drawHooks;
        installControls(*game, runtime, drawHooks);
        installSpells(*game, runtime, {});
        initGameDrawContext(ctx);
        // The context points at the runtime member of this same object, so a HotkeyTable has to
        // stay where it was built.
        ctx.runtime = &runtime;
        window.system_name = "w";
        zone.system_name = "tbl";
        zone.kind = KivaUiZoneKind::table_content;
        zone.table_content_source = 2;
        // The press guard reports a divider only while resizing is on. The last test switches this
        // off to show it.
        zone.table_content_col_resize = true;
    }

    // The plain view placed as the press guard places it.
    sf::FloatRect plainView(KivaUiTableView& view, const sf::FloatRect& rect, const KivaUiListZoneScrollState* state) {
        // Fetches the source anew and lays it out unscrolled. The zone's hidden columns stay in
        // this view. The returned rectangle is the one that hit tests on the view have to use.
        KivaUiTableSourceData data = fetchTableSource(runtime.tableSources, ctx, window, zone.table_content_source);
        buildTableViewForZone(view, zone, std::move(data.columns), std::move(data.rows), state);
        return layoutTableViewInRect(view, tableInnerRect(rect), 0.f, 0.f);
    }
};

}  // namespace

TEST(TableViewForZone, WidthsAgreeWithTheFullTable) {
    struct Case {
        const char* widths;
        bool scroll, clamp;
        std::vector<float> dragged;  // widths the player holds, none when empty
    };
    // No expected widths are written down. A case passes when both builds read the same list,
    // flags and drag the same way, so even unusable entries such as junk or -5 are covered without
    // fixing their result here.
    const std::vector<Case> cases = {
        {"", false, true, {}},
        {"200,100,90,60", false, true, {}},
        {"150", false, true, {}},  // too few: the rest keep their own
        {"junk, -5, 90", false, true, {}},
        {"300,250,200,150", true, false, {}},
        {"300,250,200,150", true, true, {}},
        {"", false, true, {50, 150, 90, 120}},
        {"200,100,90,60", true, false, {40, 300, 90, 120}},
    };
    for (const Case& c : cases) {
        // A new table for every case, so no zone setting or state carries over.
        HotkeyTable t;
        t.zone.table_content_col_widths = c.widths;
        t.zone.horizontal_scroll = c.scroll;
        t.zone.column_width_clamp = c.clamp;
        const sf::FloatRect rect(10.f, 20.f, 640.f, 4000.f);  // every row fits: no row height differs
        KivaUiListZoneScrollState state;
        if (!c.dragged.empty()) {
            // The held widths count only together with the valid flag. Cases without a drag leave
            // the state at its defaults.
            state.resizing = true;
            state.dragWidths = c.dragged;
            state.dragWidthsValid = true;
        }
        KivaUiTableLayout layout;
        buildTableContentLayout(layout, t.ctx, t.window, t.zone, rect, &state);
        ASSERT_TRUE(layout.built);
        KivaUiTableView plain;
        t.plainView(plain, rect, &state);
        const std::vector<float> full = tableColumnWidths(layout.view);
        const std::vector<float> own = tableColumnWidths(plain);
        // The sizes are asserted first because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(full.size(), 4u) << c.widths;
        ASSERT_EQ(own.size(), full.size()) << c.widths;
        for (std::size_t i = 0; i < full.size(); ++i)
            EXPECT_FLOAT_EQ(own[i], full[i]) << "case '" << c.widths << "' scroll " << c.scroll << " column " << i;
    }
}

TEST(TableViewForZone, AStateWithoutHeldWidthsLeavesTheZoneList) {
    HotkeyTable t;
    t.zone.table_content_col_widths = "70,80";
    KivaUiListZoneScrollState state;
    state.dragWidths = {300, 300};  // left over, no longer held
    KivaUiTableView view;
    // No columns or rows are needed here: the requested widths come from the zone's list or the
    // state alone.
    buildTableViewForZone(view, t.zone, {}, {}, &state);
    EXPECT_EQ(view.requestedWidths, (std::vector<float>{70, 80}));
    state.dragWidthsValid = true;
    buildTableViewForZone(view, t.zone, {}, {}, &state);
    EXPECT_EQ(view.requestedWidths, (std::vector<float>{300, 300}));
    t.zone.table_content_col_widths = "junk";
    // A null state is allowed and means nothing is held. The list contains no usable number, so no
    // width is requested.
    buildTableViewForZone(view, t.zone, {}, {}, nullptr);
    EXPECT_TRUE(view.requestedWidths.empty());
}

TEST(TableViewForZone, APressOnADividerOfTheHiddenColumnIsATableControl) {
    HotkeyTable t;
    // The full table hides the last column; its plain view still has it.
    t.zone.table_content_col_widths = "60,60,60,60";
    t.zone.table_content_hidden = "group";
    t.zone.horizontal_scroll = true;
    t.zone.column_width_clamp = false;
    const sf::FloatRect rect(0.f, 0.f, 600.f, 300.f);
    KivaUiListZoneScrollState state;
    KivaUiTableView plain;
    const sf::FloatRect plainRect = t.plainView(plain, rect, &state);
    // Eight pixels below the top edge lies within the header, where the dividers are grabbed.
    const float y = plainRect.top + 8.f;
    // A negative x means not found yet. The loop stops at its first hit, and the assertion after
    // it catches a scan without one.
    float x = -1.f;
    // Scans pixel by pixel for divider 2, the one between the third and fourth columns. The first
    // hit is at the left end of its grab area, still beside the third header cell, so five pixels
    // are added to get past that column's edge while staying on the divider.
    for (float px = plainRect.left; px < plainRect.left + plainRect.width && x < 0.f; px += 1.f)
        if (tableColumnDividerAt(plain, plainRect, px, y) == 2) x = px + 5.f;
    ASSERT_GT(x, 0.f);
    KivaUiTableLayout layout;
    buildTableContentLayout(layout, t.ctx, t.window, t.zone, rect, &state);
    // These three checks make sure the full table has nothing at x: three columns are left, and
    // neither a header cell nor a divider is hit. The guard's answer below can then come only from
    // the plain view.
    ASSERT_EQ(layout.view.columns.size(), 3u);
    ASSERT_EQ(tableHeaderCellAt(layout.view, layout.tableRect, x, y), -1);
    ASSERT_EQ(tableColumnDividerAt(layout.view, layout.tableRect, x, y), -1);
    EXPECT_TRUE(isOverTableControl(t.ctx, t.window, t.zone, rect, x, y, &state));
    // Twenty pixels on, the point is over the fourth header cell of the plain view. That cell is
    // not shown, so it does not count as a control.
    EXPECT_FALSE(isOverTableControl(t.ctx, t.window, t.zone, rect, x + 20.f, y, &state));
    t.zone.table_content_col_resize = false;
    EXPECT_FALSE(isOverTableControl(t.ctx, t.window, t.zone, rect, x, y, &state));
}
