// Table assembly and table view geometry over plain columns and rows.
#include "ui/runtime/tables/table_content_layout.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/tables/table_state_writers.hpp"
#include "ui/runtime/game_hooks.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "table_fixture.hpp"

namespace {

using tavri::test::col;
using tavri::test::row;
using tavri::test::tableZone;

// The prices 10, 9, 100 and -5 sort differently as numbers and as text, and the names mix Latin
// with Cyrillic letters in both cases. Source 1 is the one the default tableZone() asks for.
KivaUiTableSourceData tradeLike() {
    KivaUiTableSourceData d;
    d.source = 1;
    d.columns = {col("icon", 36, false, KivaUiTableCellKind::icon), col("name"), col("price", 64, true)};
    d.rows = {row("a", {"", "Бета", "10"}), row("b", {"", "альфа", "9"}), row("c", {"", "Zed", "100"}),
              row("d", {"", "ёж", "-5"})};
    return d;
}

std::vector<std::string> keysOf(const KivaUiTableLayout& l) {
    std::vector<std::string> out;
    // Group rows get a "#" before their label, so one list shows groups and rows in display order.
    for (const auto& r : l.view.rows) out.push_back(r.isGroup ? "#" + r.groupLabel : r.key);
    return out;
}

// Passes no font, so these layouts need no display. Stored state and live input are absent unless
// a test gives them.
KivaUiTableLayout build(const KivaUiZoneDefinition& z, KivaUiTableSourceData d, const KivaUiTableViewState* s = nullptr,
                        const KivaUiTableLiveInput* live = nullptr) {
    KivaUiTableLayout l;
    assembleTableContentLayout(l, z, {0, 0, 400, 300}, std::move(d), s, live, nullptr, nullptr);
    return l;
}

}  // namespace

TEST(TableLayout, SortsNumbersAsNumbersAndNamesFolded) {
    auto z = tableZone();
    struct Case {
        const char* key;
        int dir;
        std::vector<std::string> order;
    };
    // Direction 0 is ascending and 1 descending. Prices ascend as -5, 9, 10, 100, which gives d,
    // b, a, c. An icon column or an empty key keeps the order of the source.
    const Case cases[] = {
        {"price", 0, {"d", "b", "a", "c"}}, {"price", 1, {"c", "a", "b", "d"}},
        {"name", 0, {"c", "b", "a", "d"}},  // Zed, альфа, Бета, ёж: case folded, Latin first
        {"icon", 0, {"a", "b", "c", "d"}},  {"", 0, {"a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        z.table_content_sort = c.key;
        z.table_content_sort_dir = c.dir;
        const auto l = build(z, tradeLike());
        EXPECT_EQ(keysOf(l), c.order) << c.key << c.dir;
    }
    // A stored "icon" sort never sorts either.
    KivaUiTableViewState s;
    s.present = true;
    s.sort_set = true;
    s.sort = "icon";
    // The stored sort replaces the zone's own even though it cannot sort. Falling back to "price"
    // would give d, b, a, c.
    z.table_content_sort = "price";
    EXPECT_EQ(keysOf(build(z, tradeLike(), &s)), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(TableLayout, NumericCompareNeverOverflows) {
    // Numbers too large for the type stop at its limit instead of wrapping round.
    EXPECT_EQ(tableCellNumber("99999999999999999999999"), LLONG_MAX);
    EXPECT_EQ(tableCellNumber("-99999999999999999999999"), LLONG_MIN);
    // Leading spaces are skipped and reading ends at the first character that is not a digit; text
    // without a number counts as 0.
    EXPECT_EQ(tableCellNumber("  42abc"), 42);
    EXPECT_EQ(tableCellNumber("abc"), 0);
    // The two values lie further apart than a 32-bit int can hold, and the next pair further than
    // a 64-bit one. A comparison by subtraction would get the sign wrong.
    EXPECT_LT(compareTableCellTexts("-2147483648", "2147483647", true), 0);
    EXPECT_GT(compareTableCellTexts("9223372036854775807", "-9223372036854775808", true), 0);
    EXPECT_LT(compareTableCellTexts("9", "10", true), 0);
    // As text, "9" comes after "10" because the first characters decide.
    EXPECT_GT(compareTableCellTexts("9", "10", false), 0);
}

TEST(TableLayout, StoredStateOfAnotherSourceIsIgnored) {
    auto z = tableZone();
    KivaUiTableViewState s;
    s.present = true;
    // Names a source other than the zone's, whose stored name is "trade_slots". Its hidden columns
    // and order must have no effect.
    s.source = "hotkeys";
    s.has_hidden = true;
    s.hidden = "name";
    s.has_order = true;
    s.order = "price,name";
    EXPECT_EQ(build(z, tradeLike(), &s).visibleColumnKeys, (std::vector<std::string>{"icon", "name", "price"}));
    s.source = "trade_slots";
    const auto l = build(z, tradeLike(), &s);
    // The stored order lacks "icon", which is added at the end: price, name, icon. Taking out the
    // hidden "name" leaves price and icon, while columnOrder keeps hidden columns in their place.
    EXPECT_EQ(l.visibleColumnKeys, (std::vector<std::string>{"price", "icon"}));
    EXPECT_EQ(l.columnOrder, (std::vector<std::string>{"price", "name", "icon"}));
    EXPECT_EQ(l.view.rows[0].cells[0].text, "10");  // cells follow their columns
}

TEST(TableLayout, HidingEveryColumnShowsTheFirst) {
    auto z = tableZone();
    // Spaces around the keys are ignored, so this hides all three columns.
    z.table_content_hidden = "icon, name ,price";
    z.table_content_column_order = "name,unknown";
    const auto l = build(z, tradeLike());
    // Unknown keys drop out of the order, which becomes name, icon, price. Its first column is
    // shown so that the table is never without one.
    EXPECT_EQ(l.visibleColumnKeys, (std::vector<std::string>{"name"}));
    ASSERT_EQ(l.view.rows[0].cells.size(), 1u);
    EXPECT_EQ(l.view.rows[0].cells[0].text, "Бета");
}

TEST(TableLayout, GroupsGatherAndUnlabelledRowsFollow) {
    auto z = tableZone();
    z.table_content_group = "price";
    KivaUiTableSourceData d = tradeLike();
    d.rows = {row("a", {"", "x", "1"}), row("b", {"", "y", ""}), row("c", {"", "z", "2"}), row("d", {"", "w", "1"})};
    const auto l = build(z, d);
    // Groups appear in the order in which their value first occurs, and row d moves up to join a
    // under "1". Row b has no value, so it comes last without a group row.
    EXPECT_EQ(keysOf(l), (std::vector<std::string>{"#1", "a", "d", "#2", "c", "b"}));
}

TEST(TableLayout, FiltersByColumnAndByRow) {
    auto z = tableZone();
    z.table_content_filter = true;
    KivaUiTableViewState s;
    s.present = true;
    s.has_filter_open = true;
    s.filter_open = true;
    KivaUiTableLiveInput live;
    live.hasScrollState = true;
    // Matches "Бета" although the case differs, so folding covers Cyrillic letters too.
    live.singleFilterText = "ЕТ";
    EXPECT_EQ(keysOf(build(z, tradeLike(), &s, &live)), (std::vector<std::string>{"a"}));
    s.has_match = true;
    s.match = KivaUiMatchMode::starts;
    live.singleFilterText = "1";
    // A single filter text looks at the whole row: the prices "10" and "100" start with 1, while
    // 9, -5 and the names do not.
    EXPECT_EQ(keysOf(build(z, tradeLike(), &s, &live)), (std::vector<std::string>{"a", "c"}));

    s.has_filter_layout = true;
    s.filter_layout = 1;
    // Back to "contains", because no price starts with the "0" used below.
    s.match = KivaUiMatchMode::contains;
    live.columnFilterTexts = {"zzz", "", "0"};  // the icon column's text has no effect
    auto l = build(z, tradeLike(), &s, &live);
    EXPECT_TRUE(l.columnFilters);
    EXPECT_EQ(keysOf(l), (std::vector<std::string>{"a", "c"}));
    // Empty texts filter nothing, so all four rows remain.
    live.columnFilterTexts = {"", "", ""};
    EXPECT_EQ(keysOf(build(z, tradeLike(), &s, &live)).size(), 4u);
    // Filter closed: nothing is filtered.
    s.filter_open = false;
    live.columnFilterTexts = {"", "nothing", ""};
    EXPECT_EQ(keysOf(build(z, tradeLike(), &s, &live)).size(), 4u);
}

TEST(TableLayout, SelectionFollowsTheRowKey) {
    auto z = tableZone();
    z.table_content_sort = "price";
    KivaUiTableLiveInput live;
    live.hasScrollState = true;
    live.selectedRowKey = "c";
    KivaUiTableLiveOutput out;
    KivaUiTableLayout l;
    assembleTableContentLayout(l, z, {0, 0, 400, 300}, tradeLike(), nullptr, &live, &out, nullptr);
    // Sorted by price the rows are d, b, a, c, so the selected key "c" is found at index 3 and not
    // at its source position 2.
    EXPECT_EQ(out.selectedRow, 3);
    EXPECT_EQ(out.columnLabels.size(), 3u);
    assembleTableContentLayout(l, z, {}, KivaUiTableSourceData{9, {}, {}, {}, false}, nullptr, nullptr, nullptr,
                               nullptr);
    // The layout was built successfully just before, so a build without usable data has to reset
    // the flag itself.
    EXPECT_FALSE(l.built);
}

TEST(TableView, WidthsClampAndOverflow) {
    KivaUiTableView v;
    setTableColumns(v, {col("a", 100), col("b", 100), col("c", 0)});
    v.widthMode = 2;
    computeTableColumnWidths(v, 150.f);
    float sum = v.widths[0] + v.widths[1] + v.widths[2];
    // The given widths exceed the room of 150 px, and without horizontal scrolling they must be
    // fitted into it.
    EXPECT_NEAR(sum, 150.f, 0.1f);
    v.horizontalScroll = true;
    v.clampWidths = false;
    computeTableColumnWidths(v, 150.f);
    // With scrolling the widths stay as given, and the column without one gets the minimum of 32.
    // The sum of 232 may exceed the 150 px available.
    EXPECT_EQ(v.widths, (std::vector<float>{100, 100, 32}));
    v.horizontalScroll = false;
    computeTableColumnWidths(v, 60.f);  // below 32 per column: equal shares
    EXPECT_EQ(v.widths, (std::vector<float>{20, 20, 20}));
    v.widthMode = 1;
    setTableColumns(v, {col("a", 100), col("b", 300)});
    computeTableColumnWidths(v, 200.f);
    // Mode 1 shares the room in proportion: 100 to 300 within 200 px gives 50 and 150.
    EXPECT_EQ(v.widths, (std::vector<float>{50, 150}));
}

TEST(TableView, HeaderDividersRowsAndStrips) {
    KivaUiTableView v;
    setTableColumns(v, {col("a", 100), col("b", 100)});
    v.widthMode = 2;
    v.columnResize = true;
    const sf::FloatRect r{0, 0, 300, 200};
    // Sets the column widths and ranges that the geometry questions below rely on, so it has to
    // come first.
    arrangeTableView(v, r);
    EXPECT_FLOAT_EQ(tableContentHeight(v), 22.f);  // no rows still count one
    // The grab range reaches to both sides of the column edge: 98 and 106 still hit the divider,
    // 96 misses it.
    EXPECT_EQ(tableColumnDividerAt(v, r, 106.f, 10.f), 0);
    EXPECT_EQ(tableColumnDividerAt(v, r, 98.f, 10.f), 0);
    EXPECT_EQ(tableColumnDividerAt(v, r, 96.f, 10.f), -1);
    EXPECT_EQ(tableColumnDividerAt(v, r, 202.f, 10.f), -1);  // the last column has none
    EXPECT_EQ(tableColumnDividerAt(v, r, 102.f, 40.f), -1);  // header only
    EXPECT_EQ(tableHeaderCellAt(v, r, 50.f, 10.f), 0);
    EXPECT_EQ(tableHeaderCellAt(v, r, 150.f, 10.f), 1);
    // The result is the gap to insert into, and it changes at the middle of a column. Past the
    // last column it equals the number of columns, here 2.
    EXPECT_EQ(tableColumnInsertIndexAt(v, r, 40.f), 0);
    EXPECT_EQ(tableColumnInsertIndexAt(v, r, 60.f), 1);
    EXPECT_EQ(tableColumnInsertIndexAt(v, r, 290.f), 2);

    std::vector<KivaUiTableRow> rows;
    // Twenty rows of 22 px make 440 px, well above the 200 px of the view, so a vertical bar is
    // needed.
    for (int i = 0; i < 20; ++i) rows.push_back(row("r" + std::to_string(i), {"x", "y"}));
    setTableRows(v, rows);
    // New rows change the scroll range, so the view is arranged again before that range is read.
    arrangeTableView(v, r);
    EXPECT_TRUE(scrollRangeCanScroll(v.verticalRange));
    EXPECT_EQ(tableRowAtPoint(v, r, 50.f, 30.f), 0);
    EXPECT_EQ(tableRowAtPoint(v, r, 295.f, 30.f), -1);  // on the vertical bar
    // 44 px are two rows of 22, so the point that showed row 0 now shows row 2.
    setTableVerticalOffset(v, 44.f);
    EXPECT_EQ(tableRowAtPoint(v, r, 50.f, 30.f), 2);
    EXPECT_EQ(tableColumnAtBodyPoint(v, r, 150.f, 30.f), 1);

    v.showHeader = false;
    v.filterEnabled = true;
    // Without the header the filter row alone takes up the area above the rows.
    EXPECT_FLOAT_EQ(tableHeaderArea(v), 24.f);
    EXPECT_EQ(tableHeaderCellAt(v, r, 50.f, 10.f), -1);

    // A cell needs at least 37 x 16 px for the match button; at 36 px wide the whole cell stays a
    // text field.
    EXPECT_FALSE(isOnMatchModeToggle({0, 0, 36, 20}, 5, 5));
    EXPECT_TRUE(isOnMatchModeToggle({0, 0, 37, 16}, 5, 5));
    // The button takes 21 px from the left, which leaves 100 - 21 = 79 for the text.
    EXPECT_EQ(rectAfterMatchModeToggle({0, 0, 100, 20}), sf::FloatRect(21, 0, 79, 20));
    EXPECT_EQ(nextMatchMode(0), 1);
    EXPECT_EQ(nextMatchMode(2), 0);
}

TEST(TableColumns, ReorderAndMenuFlags) {
    const std::vector<std::string> order{"a", "h", "b", "c"};
    const std::vector<std::string> visible{"a", "b", "c"};
    // The hidden "h" keeps its slot while the visible keys move around it. Moving "a" to the end
    // gives b, c, a, and these fill slots 0, 2 and 3.
    EXPECT_EQ(reorderVisibleColumns(order, visible, 0, 3), (std::vector<std::string>{"b", "h", "c", "a"}));
    EXPECT_EQ(reorderVisibleColumns(order, visible, 1, 1), order);
    // The target counts gaps before the column is taken out, so gaps 1 and 2 both mean that column
    // 1 stays put.
    EXPECT_EQ(reorderVisibleColumns(order, visible, 1, 2), order);
    // A column index out of range leaves the order alone, whereas the negative target below is
    // treated as 0.
    EXPECT_EQ(reorderVisibleColumns(order, visible, 7, 0), order);
    EXPECT_EQ(reorderVisibleColumns(order, visible, 2, -5), (std::vector<std::string>{"c", "h", "a", "b"}));

    std::vector<std::uint8_t> flags{1, 1, 0};
    EXPECT_TRUE(flipColumnsMenuFlag(flags, 0));
    EXPECT_FALSE(flipColumnsMenuFlag(flags, 1));  // the last shown column stays
    EXPECT_EQ(flags, (std::vector<std::uint8_t>{0, 1, 0}));
    EXPECT_TRUE(flipColumnsMenuFlag(flags, 2));
    // Index 3 is past the end, so nothing is flipped.
    EXPECT_FALSE(flipColumnsMenuFlag(flags, 3));

    EXPECT_EQ(splitCommaList(" a, ,b\t,"), (std::vector<std::string>{"a", "b"}));
    // The unknown "x" and the second "c" are dropped, and "b", which the list does not name,
    // follows at the end.
    EXPECT_EQ(resolveColumnOrder({"a", "b", "c"}, "c,x,c,a"), (std::vector<std::string>{"c", "a", "b"}));
}

TEST(TableColumns, SortClickCycle) {
    auto z = tableZone();
    KivaUiTableViewState s;
    EXPECT_FALSE(toggleTableSortState(s, z, "trade_slots", "icon"));
    // A refused click must leave the state untouched, or it would count as a stored choice.
    EXPECT_FALSE(s.present);
    const struct {
        const char* click;
        const char* sort;
        int dir;
    } steps[] = {
        {"price", "price", 0}, {"price", "price", 1}, {"price", "", 0}, {"price", "price", 0}, {"name", "name", 0}};
    // The steps share one state, so each result depends on the clicks before it. A click on
    // another column starts again with ascending order.
    for (const auto& st : steps) {
        ASSERT_TRUE(toggleTableSortState(s, z, "trade_slots", st.click));
        EXPECT_EQ(s.sort, st.sort);
        EXPECT_EQ(s.sort_dir, st.dir);
        // Stays true when the sort key is cleared, so that "unsorted" remains the stored choice.
        EXPECT_TRUE(s.sort_set);
        EXPECT_EQ(s.source, "trade_slots");
    }
    // The zone's own sort counts until a stored one exists.
    KivaUiTableViewState fresh;
    z.table_content_sort = "price";
    toggleTableSortState(fresh, z, "trade_slots", "price");
    // The zone already sorts by price ascending, so the first click moves on to descending.
    EXPECT_EQ(fresh.sort_dir, 1);
}

TEST(TableColumns, ZoneSortCycleForThePreview) {
    auto z = tableZone();
    // Clicks on an icon column or without a key change nothing.
    cycleZoneTableSort(z, "icon");
    cycleZoneTableSort(z, "");
    EXPECT_EQ(z.table_content_sort, "");
    const struct {
        const char* click;
        const char* sort;
        int dir;
    } steps[] = {
        {"price", "price", 0}, {"price", "price", 1}, {"price", "", 0}, {"name", "name", 0}, {"price", "price", 0}};
    // Here the zone's own fields change and no stored state is involved. The steps again build on
    // each other.
    for (const auto& st : steps) {
        cycleZoneTableSort(z, st.click);
        EXPECT_EQ(z.table_content_sort, st.sort) << st.click;
        EXPECT_EQ(z.table_content_sort_dir, st.dir) << st.click;
    }
}

TEST(TableColumns, GroupRowColourFollowsTheHeaderUnlessSet) {
    // Without a colour of its own the group row takes 55 percent of the header's channels, rounded
    // down, and keeps the alpha. So 100, 200, 255 become 55, 110, 140, and 99, 1, 0 become 54, 0,
    // 0.
    const struct {
        KivaUiColor header, group, expected;
    } cases[] = {
        {{}, {}, {24, 28, 37, true, 255}},
        {{100, 200, 255, true, 128}, {}, {55, 110, 140, true, 128}},
        {{99, 1, 0, true, 255}, {}, {54, 0, 0, true, 255}},
        {{100, 200, 255, true, 128}, {7, 8, 9, true, 40}, {7, 8, 9, true, 40}},
    };
    for (const auto& c : cases) {
        auto z = tableZone();
        z.table_content_header_bg = c.header;
        z.table_content_group_bg = c.group;
        const KivaUiColor got = tableGroupRowColor(z);
        EXPECT_EQ(std::vector<int>({got.r, got.g, got.b, got.set, got.a}),
                  std::vector<int>({c.expected.r, c.expected.g, c.expected.b, c.expected.set, c.expected.a}));
        // The colour in the drawing style must agree with the computed one; sf::Color has no "set"
        // flag, so four values are compared.
        const sf::Color drawn = tableStyleFromZone(z).groupBg;
        EXPECT_EQ(std::vector<int>({drawn.r, drawn.g, drawn.b, drawn.a}),
                  std::vector<int>({c.expected.r, c.expected.g, c.expected.b, c.expected.a}));
    }
}

TEST(TableColumns, ColumnChoicesUseTheMenuLabelElseTheTitle) {
    KivaUiTableSources sources;
    KivaUiTableSourceRow macros;
    macros.source = 4;
    macros.columns = [] {
        return std::vector<KivaUiTableColumn>{{"", 30.f, KivaUiTableCellKind::icon, "icon", false, "Picture"},
                                              {"Name", 90.f, KivaUiTableCellKind::text, "name", false, ""}};
    };
    // An empty result means the row was accepted.
    ASSERT_EQ(fillTableSourceRow(sources, std::move(macros)), std::nullopt);
    // "icon" has an empty title but a menu label, and "name" has it the other way round, so both
    // sources of the text are covered.
    const std::vector<std::pair<std::string, std::string>> expected = {{"icon", "Picture"}, {"name", "Name"}};
    EXPECT_EQ(tableSourceColumnChoices(sources, 4), expected);
    // Source 5 was never filled and gives an empty list.
    EXPECT_TRUE(tableSourceColumnChoices(sources, 5).empty());
}

TEST(TableLayout, FilterCellPressFindsTheModeButtonOrTheField) {
    KivaUiTableLayout chooser;
    chooser.matchChooser = true;
    // The table's own mode is 1, and columns 0 and 1 have the modes 2 and 0. The three differ, so
    // a result shows where it came from.
    chooser.matchMode = 1;
    chooser.columnMatchModes = {2, 0};
    KivaUiTableLayout plain = chooser;
    plain.matchChooser = false;
    struct Case {
        const KivaUiTableLayout* layout;
        sf::FloatRect cell;
        float x, y;
        int column;
        bool hits;
        KivaUiTablePart kind;
        int mode;
    };
    const sf::FloatRect wide{100, 50, 80, 20};
    // The wide cell covers x from 100 to 180 and y from 50 to 70. Its button ends at 121 and the
    // field takes the rest. A cell just 1 px wide or high accepts no press.
    const Case cases[] = {
        {&chooser, wide, 100, 50, 0, true, KivaUiTablePart::matchToggle, 2},     // top-left corner is inside
        {&chooser, wide, 120.9f, 69, 1, true, KivaUiTablePart::matchToggle, 0},  // last pixel of the button
        {&chooser, wide, 121, 60, 0, true, KivaUiTablePart::filterField, 0},     // just right of it: the field
        {&chooser, wide, 110, 60, 5, true, KivaUiTablePart::matchToggle,
         1},  // a column without its own mode takes the table's
        {&chooser, wide, 180, 60, 0, false, KivaUiTablePart::none, 0},  // right and bottom edges are outside
        {&chooser, wide, 150, 70, 0, false, KivaUiTablePart::none, 0},
        {&chooser, {100, 50, 36, 20}, 105, 60, 0, true, KivaUiTablePart::filterField, 0},  // too narrow for a button
        {&chooser, {100, 50, 37, 15}, 105, 60, 0, true, KivaUiTablePart::filterField, 0},  // too low for one
        {&chooser, {100, 50, 37, 16}, 105, 60, 0, true, KivaUiTablePart::matchToggle, 2},
        {&plain, wide, 105, 60, 0, true, KivaUiTablePart::filterField, 0},
        {&chooser, {100, 50, 1, 20}, 100.5f, 60, 0, false, KivaUiTablePart::none, 0},
        {&chooser, {100, 50, 80, 1}, 105, 50.5f, 0, false, KivaUiTablePart::none, 0},
    };
    for (const auto& c : cases) {
        KivaUiTableHit hit;
        hit.kind = KivaUiTablePart::columnDivider;  // never a filter cell's answer
        EXPECT_EQ(classifyFilterCellHit(*c.layout, c.x, c.y, c.cell, c.column, hit), c.hits) << c.x << "," << c.y;
        if (!c.hits) {
            // A miss must leave the caller's hit as it was, so the value set above has to survive.
            EXPECT_EQ(hit.kind, KivaUiTablePart::columnDivider);
            continue;
        }
        EXPECT_EQ(hit.kind, c.kind) << c.x << "," << c.y;
        EXPECT_EQ(hit.column, c.column);
        // The mode is compared for button hits alone; the 0 in the field cases is a filler.
        if (c.kind == KivaUiTablePart::matchToggle) {
            EXPECT_EQ(hit.matchMode, c.mode) << c.x << "," << c.y;
        }
    }
}

TEST(TableLayout, EditorStatesAreKeptAndSelectionsAndRowsClear) {
    KivaUiListScrollStateMap editor;
    // This reference is used again after "w/u" has been added below, so adding an entry must not
    // move the existing ones.
    KivaUiListZoneScrollState& first = editorListScrollState(editor, "w/t");
    EXPECT_EQ(first.selectedRow, -1);
    first.selectedRow = 3;
    first.selectedRowKey = "r3";
    first.selectedColumnKey = "name";
    // Asking again for the same key returns the same object, not a new state that has lost its
    // selection.
    EXPECT_EQ(&editorListScrollState(editor, "w/t"), &first);
    EXPECT_EQ(editorListScrollState(editor, "w/u").selectedRow, -1);
    EXPECT_EQ(editor.size(), 2u);

    clearSelectedRowKeys(first);
    EXPECT_TRUE(first.selectedRowKey.empty());
    EXPECT_TRUE(first.selectedColumnKey.empty());

    std::vector<KivaUiTableRow> rows = {row("a", {"x", "y"}), row("b", {"z"})};
    clearTableRows(rows);
    EXPECT_TRUE(rows.empty());
    // The storage must be released as well; clear() on a vector would empty it but keep its
    // capacity.
    EXPECT_EQ(rows.capacity(), 0u);
}
