// Table autofit measured with a real font (glyphs need a display).
#include "ui/runtime/tables/table_content_layout.hpp"

#include <gtest/gtest.h>

#include "table_fixture.hpp"

namespace {

using tavri::test::col;
using tavri::test::row;
// Starts from source 0 rather than the fixture's default of 1, so the test sets the source it
// needs itself.
KivaUiZoneDefinition tableZone() { return tavri::test::tableZone(0); }

}  // namespace

TEST(TableLayout, AutofitWrapsIntoMaxLinesWhenTight) {
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    auto z = tableZone();
    z.table_content_source = 4;
    z.table_content_autofit = true;
    z.table_content_max_lines = 3;
    z.font_px = 12;
    KivaUiTableSourceData d;
    d.source = 4;
    d.columns = {col("name"), col("steps")};
    d.rows = {row("m", {"a long macro name with many words in it that will not fit", "another long text of words"})};
    // One layout object goes through three builds in this test, so a value left over from an
    // earlier build would show up in a later check.
    KivaUiTableLayout l;
    assembleTableContentLayout(l, z, {0, 0, 160, 200}, d, nullptr, nullptr, nullptr, &font);
    EXPECT_EQ(l.view.style.linesPerRow, 3);
    // Three lines of 14 px plus 4 px give a row of 46 px.
    EXPECT_FLOAT_EQ(l.view.style.rowHeight, 14.f * 3 + 4);
    EXPECT_EQ(l.view.widthMode, 1);
    float sum = 0;
    for (float w : l.view.widths) sum += w;
    // Both texts are far wider than the zone, so the columns have to shrink together until their
    // sum fits 160 px.
    EXPECT_LE(sum, 160.f);

    // Wide enough: one line per row.
    assembleTableContentLayout(l, z, {0, 0, 2000, 200}, d, nullptr, nullptr, nullptr, &font);
    EXPECT_EQ(l.view.style.linesPerRow, 1);

    // A divider drag turns autofit off and keeps the dragged widths.
    KivaUiTableLiveInput live;
    live.hasScrollState = true;
    live.resizing = true;
    live.dragWidths = {50, 70};
    assembleTableContentLayout(l, z, {0, 0, 400, 200}, d, nullptr, &live, nullptr, &font);
    EXPECT_EQ(l.view.widthMode, 2);
    // The dragged widths add up to 120 px in a 400 px zone and are still not stretched to fill it.
    EXPECT_EQ(l.view.widths, (std::vector<float>{50, 70}));
}

// ---- A table zone in a real window, driven by the project's input events ----

#include "runtime_fixture.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/runtime/tables/table_columns_menu.hpp"
#include "ui/runtime/tables/table_filter_input.hpp"
#include "ui/runtime/tables/table_state_writers.hpp"
#include "ui/runtime/transient_popups.hpp"
#include "ui/runtime/zone_popups.hpp"
#include "widgets/dialog_frame.hpp"
#include "ui/runtime/tables/table_zone_layout.hpp"
#include "ui/runtime/tables/ui_table_draw.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

// The rows start in the order b, a, g, which differs from the ascending order a, b, g and from the
// descending one g, b, a. A test can therefore tell an unsorted table from a sorted one. The small
// first letter of "alpha" also shows whether case is ignored.
KivaUiTableSourceData macroRows() {
    KivaUiTableSourceData d;
    d.source = 4;
    for (const char* key : {"name", "steps"}) {
        KivaUiTableColumn c;
        c.key = key;
        c.title = key;
        // Marks just "steps" as numeric, so its cells compare as 9, 10, 100 instead of as text.
        c.numeric = std::string(key) == "steps";
        d.columns.push_back(c);
    }
    d.rows = {row("m:b", {"Beta", "10"}), row("m:a", {"alpha", "9"}), row("m:g", {"Gamma", "100"})};
    return d;
}

// Stands in for the game's table hooks: every question builds the table afresh.
void wireTableHooks(KivaUiRuntime& rt) {
    // Holds the runtime by reference, and the hooks that copy this lambda are stored in that same
    // runtime. The last argument is the font: these builds pass none, while the drawing ones do.
    auto build = [&rt](KivaUiTableLayout& l, const KivaUiWindowDefinition& w, const KivaUiZoneDefinition& z,
                       const sf::FloatRect& zr, KivaUiListZoneScrollState* s) {
        buildTableLayoutForZone(l, &rt, w, z, zr, macroRows(), s, nullptr);
    };
    // The order of the questions decides overlaps. The funnel button and the grab range of a
    // divider both lie over header cells, so they are asked before the header; otherwise a press
    // on them would count as a press on the column.
    rt.gameHooks.hitTestTableContent = [build](const KivaUiWindowDefinition& w, const KivaUiZoneDefinition& z,
                                               const sf::FloatRect& zr, float x, float y,
                                               KivaUiListZoneScrollState* s) {
        KivaUiTableLayout l;
        build(l, w, z, zr, s);
        KivaUiTableHit hit;
        auto& v = l.view;
        if (tableFilterToggleRect(v, l.tableRect).contains(x, y)) {
            hit.kind = KivaUiTablePart::filterToggle;
        } else if (int d = tableColumnDividerAt(v, l.tableRect, x, y); d >= 0) {
            hit.kind = KivaUiTablePart::columnDivider;
            hit.divider = d;
        } else if (int c = tableHeaderCellAt(v, l.tableRect, x, y); c >= 0) {
            hit.kind = KivaUiTablePart::headerCell;
            hit.column = c;
        } else if (tableUnifiedFilterRect(v, l.innerRect).contains(x, y)) {
            hit.kind = KivaUiTablePart::filterField;
        }
        return hit;
    };
    rt.gameHooks.tableColumnInsertIndexAtPointer = [build](const KivaUiWindowDefinition& w,
                                                           const KivaUiZoneDefinition& z, const sf::FloatRect& zr,
                                                           float x, float) {
        KivaUiTableLayout l;
        // The hook receives no scroll state, so the drop position comes from a layout built
        // without live input.
        build(l, w, z, zr, nullptr);
        return tableColumnInsertIndexAt(l.view, l.tableRect, x);
    };
    rt.gameHooks.beginTableColumnResize = [build](const KivaUiWindowDefinition& w, const KivaUiZoneDefinition& z,
                                                  const sf::FloatRect& zr, float x, float y,
                                                  KivaUiListZoneScrollState& s) {
        KivaUiTableLayout l;
        build(l, w, z, zr, &s);
        // A press that is not on a divider ends here, before the resize fields below are set.
        if (!beginTableColumnResizeAt(l.view, l.tableRect, x, y)) return false;
        s.resizing = true;
        s.resizeDivider = l.view.resizeDivider;
        s.resizeStartX = x;
        // Keeps the widths as they were at the press. Each drag step starts from them again, so
        // rounding or clamping in one move does not add up over the next ones.
        s.resizeStartWidths = l.view.widths;
        // Starts equal to the start widths, so a press and release without a move compares as
        // unchanged at the end.
        s.dragWidths = l.view.widths;
        s.dragWidthsValid = true;
        return true;
    };
    rt.gameHooks.dragTableColumnResize = [](const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                                            const sf::FloatRect&, float x, float, KivaUiListZoneScrollState& s) {
        // Divider d separates columns d and d + 1, so both must exist in the start widths before
        // they are indexed.
        if (!s.resizing || s.resizeDivider < 0 || s.resizeDivider + 1 >= static_cast<int>(s.resizeStartWidths.size()))
            return false;
        const auto d = static_cast<std::size_t>(s.resizeDivider);
        const float total = s.resizeStartWidths[d] + s.resizeStartWidths[d + 1];
        // Only the two neighbours change and their sum stays the same, with at least 32 px left to
        // each. With 184 + 184 and a pointer moved by 40, the left one gets 224 and the right one
        // 368 - 224 = 144.
        const float grabbed = std::clamp(s.resizeStartWidths[d] + (x - s.resizeStartX), 32.f, total - 32.f);
        s.dragWidths = s.resizeStartWidths;
        s.dragWidths[d] = grabbed;
        s.dragWidths[d + 1] = total - grabbed;
        return true;
    };
    rt.gameHooks.endTableColumnResize = [&rt](KivaUiListZoneScrollState& s, const KivaUiWindowDefinition* w,
                                              const KivaUiZoneDefinition* z) {
        // Compared before the reset below. An unchanged drag must not be stored, because storing
        // widths also writes autofit=0.
        const bool changed = s.dragWidths != s.resizeStartWidths;
        s.resizing = false;
        s.resizeDivider = -1;
        if (changed && w && z) {
            // Widths are matched to columns through the visible keys, so both lists must come from
            // the same layout. Without a window or zone the drag still ends, but nothing is
            // stored.
            storeDraggedColumnWidths(tableLayoutState(rt, tableKeyOf(*w, *z)), "macros", s.visibleColumnKeys,
                                     s.dragWidths);
            saveLayoutOverrides(rt);
        }
        // Cleared last, once the dragged widths have been handed to the stored state.
        s.dragWidthsValid = false;
    };
}

// One window with one table zone. Their names make up the key "book/list" under which the tests
// find the scroll state and the stored layout.
KivaUiProfile tableProfile(bool matchChooser = false) {
    KivaUiProfile p;
    auto w = tavri::test::window("book", 420, 300);
    auto z = tavri::test::zone("list", 10, 10, 400, 280, KivaUiZoneKind::table_content);
    z.table_content_source = 4;
    z.table_content_col_resize = true;
    z.table_content_filter = true;
    z.table_content_match_ui = matchChooser ? 1 : 0;
    w.zones.push_back(z);
    p.windows.push_back(w);
    return p;
}

// Binary mode keeps line ends as they were written, so a search for "sort=name\n" is exact. A file
// that does not exist reads as an empty string.
std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Places the window at (100, 100), which puts the zone at (110, 110) with 400 x 280 px. Tests send
// input through f, then compare state(), the rows of a new build and the text of the layout file.
// The mouse positions in the tests are window pixels that depend on this placement.
struct TableWindow : ::testing::Test {
    tavri::test::Fixture f;
    sf::RenderWindow window{sf::VideoMode(640, 480), "table"};
    sf::Font font;

    void SetUp() override {
        ASSERT_TRUE(font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        // The hooks must be in place before a test sends its first mouse event, since hit testing
        // and column resizing go through them.
        wireTableHooks(*f.rt);
        f.load(tableProfile());
        ASSERT_TRUE(f.open("book"));
        f.put("book", 100, 100, 420, 300);
    }
    const KivaUiWindowDefinition& def() const { return f.rt->profile.windows[0]; }
    const KivaUiZoneDefinition& zone() const { return def().zones[0]; }
    // Repeats the rectangle given to put() in SetUp; the two must change together, or builds and
    // mouse positions no longer agree.
    sf::FloatRect zoneRect() const { return computeZoneRect(f.rt->contentSizes, {100, 100, 420, 300}, zone(), &def()); }
    KivaUiListZoneScrollState& state() { return f.lists["book/list"]; }
    // Besides returning the row keys in display order, the build writes the visible column keys
    // into state(). Some tests call this just for that effect and drop the result.
    std::vector<std::string> shownRows() {
        KivaUiTableLayout l;
        buildTableLayoutForZone(l, f.rt.get(), def(), zone(), zoneRect(), macroRows(), &state(), &font);
        std::vector<std::string> keys;
        for (const auto& r : l.view.rows) keys.push_back(r.key);
        return keys;
    }
    // Draws the table into the window, as the zone drawer would.
    void drawFrame() {
        window.clear();
        KivaUiTableLayout l;
        // Uses the same rectangle, rows, state and font as shownRows(), so the drawn table matches
        // the one the checks look at.
        buildTableLayoutForZone(l, f.rt.get(), def(), zone(), zoneRect(), macroRows(), &state(), &font);
        const KivaDrawTextFn text = [this](std::string_view s, float x, float y, unsigned size, sf::Color c,
                                           const char*) {
            sf::Text t(sf::String::fromUtf8(s.begin(), s.end()), font, size);
            t.setPosition(x, y);
            t.setFillColor(c);
            window.draw(t);
        };
        drawTableView(l.view, window, l.tableRect, text, &font, -1, {}, false, false);
        window.display();
    }
    std::string layoutFile() const { return fileText(layoutOverridesPath(f.rt->dataRoot, "test")); }
    // The table as a fresh runtime over the same data root lays it out.
    KivaUiTableLayout layoutAfterRestart(KivaUiListZoneScrollState* scroll) {
        KivaUiRuntime again;
        // The data root and the profile name select the file to read, so both are set before the
        // overrides are loaded. The name must be the one layoutFile() uses.
        again.dataRoot = f.rt->dataRoot;
        again.profileName = "test";
        again.profile = tableProfile();
        loadLayoutOverrides(again);
        KivaUiTableLayout l;
        // The window and zone definitions still come from the first runtime, but the stored state
        // is looked up in the new one. A change shows here only if it reached the file.
        buildTableLayoutForZone(l, &again, def(), zone(), zoneRect(), macroRows(), scroll, nullptr);
        return l;
    }
    // Sends no move between press and release, so it counts as a click and not as a header drag.
    void click(float x, float y) {
        f.press(x, y);
        f.release(x, y);
    }
};

}  // namespace

TEST_F(TableWindow, HeaderClicksCycleTheSortAndSurviveARestart) {
    drawFrame();
    shownRows();  // the drawer's build fills the shown keys the press reads
    // The table starts at x = 114 and both columns are 184 px wide: "name" covers 114 to 298 and
    // "steps" 298 to 482. So 150 hits the first header and 350 the second.
    const float nameX = 150, headerY = 120;
    click(nameX, headerY);
    drawFrame();
    // Case is ignored here. By plain byte values "alpha" would come after "Beta" and "Gamma",
    // giving m:b, m:g, m:a.
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"m:a", "m:b", "m:g"}));
    EXPECT_NE(layoutFile().find("[table:book/list]"), std::string::npos);
    EXPECT_NE(layoutFile().find("sort=name\n"), std::string::npos);
    click(nameX, headerY);
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"m:g", "m:b", "m:a"}));
    click(nameX, headerY);
    // The third click ends the sorting and brings back the order of the source.
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"m:b", "m:a", "m:g"}));
    // An unsorted table is stored as a choice of its own, so that it differs from a table whose
    // sort was never touched.
    EXPECT_NE(layoutFile().find("sort_set=1\n"), std::string::npos);
    EXPECT_EQ(layoutFile().find("\nsort="), std::string::npos);  // no "sort=" line while unsorted
    click(350, headerY);                                         // steps, numeric: 9 before 10 before 100
    // Compared as text the order would be 10, 100, 9, that is m:b, m:g, m:a.
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"m:a", "m:b", "m:g"}));

    // A fresh runtime over the same data root reads the stored sort back.
    KivaUiListZoneScrollState fresh;
    // Starts with an empty scroll state, so the sort found below can have come only from the file.
    const KivaUiTableLayout l = layoutAfterRestart(&fresh);
    EXPECT_EQ(l.view.sortColumn, 1);
    EXPECT_EQ(l.view.rows[0].key, "m:a");
}

TEST_F(TableWindow, HeldHeaderDragMovesAColumnAndDividerResizes) {
    drawFrame();
    shownRows();
    f.press(350, 120);  // steps header
    ASSERT_TRUE(state().headerPressed);
    // Moves the press time back instead of sleeping, which keeps the test fast and independent of
    // timing.
    state().pressTime -= std::chrono::milliseconds(400);  // held past the drag delay
    f.move(200, 120);
    f.move(120, 120);
    // The drop slot changes at the middle of a column. "name" covers 114 to 298 with its middle at
    // 206, so 120 means the slot before it.
    EXPECT_EQ(state().dropColumn, 0);
    f.release(120, 120);
    EXPECT_NE(layoutFile().find("order=steps,name\n"), std::string::npos);
    EXPECT_EQ(state().visibleColumnKeys, (std::vector<std::string>{"name", "steps"}));  // until the next build
    shownRows();
    EXPECT_EQ(state().visibleColumnKeys, (std::vector<std::string>{"steps", "name"}));
    drawFrame();

    // The divider between the two columns: 114 + 184.
    f.press(298, 120);
    ASSERT_TRUE(state().resizing);
    f.move(338, 120);
    f.release(338, 120);
    EXPECT_FALSE(state().resizing);
    const std::string text = layoutFile();
    EXPECT_NE(text.find("autofit=0\n"), std::string::npos);
    // The pointer moved 40 px to the right: "steps" grows from 184 to 224, and "name" gives up the
    // same 40 and ends at 144.
    EXPECT_NE(text.find("steps=224"), std::string::npos);
    EXPECT_NE(text.find("name=144"), std::string::npos);
    drawFrame();

    // A press moved more than 5 px within the first 350 ms neither sorts nor moves,
    // and neither does one held 350 ms and released where it began.
    f.press(150, 120);
    f.move(170, 120);
    f.release(170, 120);
    EXPECT_EQ(layoutFile(), text);
    f.press(150, 120);
    state().pressTime -= std::chrono::milliseconds(400);
    // "steps" now comes first and covers 114 to 338. At 153 the pointer is left of its middle at
    // 226, so even a drop would put the column back into slot 0.
    f.move(153, 120);
    f.release(153, 120);
    EXPECT_EQ(layoutFile(), text);
    // The release has to clear the press in both places, the zone's state and the runtime's key,
    // or a later move could still act on it.
    EXPECT_FALSE(state().headerPressed);
    EXPECT_TRUE(f.rt->headerPressKey.empty());
}

TEST_F(TableWindow, FilterToggleOpensTheRowAndNarrowsRows) {
    shownRows();
    click(490, 120);  // the funnel button at the header's right end
    ASSERT_NE(layoutFile().find("filter_open=1\n"), std::string::npos);
    f.press(150, 118);  // the filter row now sits on top
    EXPECT_TRUE(state().filterEditing);
    for (char c : std::string("MM")) {
        KivaInputEvent e{};
        e.kind = KivaInputKind::TextEntered;
        e.unicode = static_cast<std::uint32_t>(c);
        EXPECT_TRUE(handleTableFilterInput(*f.rt, e, &window, nullptr));
    }
    tickTableFilterInput(*f.rt, nullptr);
    EXPECT_EQ(state().filterField.text, "MM");
    // Capital "MM" finds "Gamma", so the filter ignores case; neither "Beta" nor "alpha" has a
    // double m.
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"m:g"}));
    drawFrame();

    // Escape ends the editing and is consumed; later events pass through.
    KivaInputEvent esc{};
    esc.kind = KivaInputKind::KeyPressed;
    esc.key = sf::Keyboard::Escape;
    EXPECT_TRUE(handleTableFilterInput(*f.rt, esc, &window, nullptr));
    EXPECT_FALSE(state().filterEditing);
    EXPECT_FALSE(handleTableFilterInput(*f.rt, esc, &window, nullptr));

    // Closing the filter row while typing ends the editing too.
    f.press(150, 118);
    ASSERT_TRUE(state().filterEditing);
    click(490, 138);  // the funnel button, now below the filter row
    ASSERT_NE(layoutFile().find("filter_open=0\n"), std::string::npos);
    KivaInputEvent text{};
    text.kind = KivaInputKind::TextEntered;
    text.unicode = 'x';
    EXPECT_FALSE(handleTableFilterInput(*f.rt, text, &window, nullptr));
    // A closed filter row no longer narrows the table, so the rows hidden by "MM" are back.
    EXPECT_EQ(shownRows().size(), 3u);
}

// The columns menu goes through the popup list, as in the game frame.
TEST_F(TableWindow, ColumnsMenuHidesColumnsOnlyOnOk) {
    shownRows();
    KivaUiTransientList popups;
    // Rebuilds the list from scratch, since adding to the old one would enter the menu twice.
    // Event handling gets it as a callback as well.
    const auto refresh = [&] {
        popups.clear();
        addTableColumnsPopup(*f.rt, popups, 640, 480, &font);
    };
    auto send = [&](KivaInputKind kind, float x, float y) {
        return handleTransientEvent(tavri::test::Fixture::buttonEvent(kind, x, y, sf::Mouse::Left), refresh, popups);
    };
    auto clickMenu = [&](float x, float y) {
        // The result is that of the press; the release is sent either way to complete the click.
        const bool used = send(KivaInputKind::MouseButtonPressed, x, y);
        send(KivaInputKind::MouseButtonReleased, x, y);
        return used;
    };
    auto openMenu = [&] {
        f.press(150, 120, sf::Mouse::Right);
        f.release(150, 120, sf::Mouse::Right);
        refresh();
    };
    // A reference to the live menu state, so the checks below see each change without fetching it
    // again.
    const auto& menu = f.rt->columnsMenu;
    openMenu();
    ASSERT_TRUE(menu.open);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(menu.columnKeys, (std::vector<std::string>{"name", "steps"}));
    EXPECT_EQ(menu.visibleFlags, (std::vector<std::uint8_t>{1, 1}));
    const sf::FloatRect p = menu.panelRect;  // 300 x 198, centred on 640 x 480
    // Centring gives (640 - 300) / 2 = 170 and (480 - 198) / 2 = 141.
    EXPECT_EQ(p, sf::FloatRect(170, 141, 300, 198));
    // Rows are 26 px apart and start 36 px below the panel's top. Two rows take 52 px, then a gap
    // of 16 px comes before the autofit row. With the top at 141 the clicks land at y = 187, 213
    // and 255.
    const float row0 = p.top + 36 + 10, row1 = p.top + 62 + 10, autofitRow = p.top + 36 + 52 + 16 + 10;
    // Must use the same numbers as the menu, or the clicks miss its buttons. The first rectangle
    // is OK, the second Cancel.
    const KivaButtonRow buttons = layoutButtonRow(p, 10.f, p.top + p.height - 36.f, 26.f, false);
    auto centre = [](const sf::FloatRect& r) { return sf::Vector2f(r.left + r.width / 2, r.top + r.height / 2); };

    // The last ticked column cannot be unticked.
    EXPECT_TRUE(clickMenu(p.left + 100, row1));
    // The refused click is still consumed; it just leaves the flags as they were.
    EXPECT_TRUE(clickMenu(p.left + 100, row0));
    EXPECT_EQ(menu.visibleFlags, (std::vector<std::uint8_t>{1, 0}));

    // Drawn: the ticked box shows its tick, the cleared one none.
    window.clear();
    const KivaDrawTextFn text = [this](std::string_view s, float x, float y, unsigned size, sf::Color c, const char*) {
        sf::Text t(sf::String::fromUtf8(s.begin(), s.end()), font, size);
        t.setPosition(x, y);
        t.setFillColor(c);
        window.draw(t);
    };
    drawTransientEntries(popups, window, text);
    sf::Texture shot;
    ASSERT_TRUE(shot.create(640, 480));
    // Copies the pixels before display() is called, because the content of the back buffer is
    // undefined after the swap.
    shot.update(window);
    const sf::Image image = shot.copyToImage();
    // Counts nearly white pixels in a 14 x 14 px patch of the tick box. For the first row that is
    // x from 183 to 196 and y from 180 to 193.
    auto tickPixels = [&](float top) {
        int n = 0;
        for (unsigned y = static_cast<unsigned>(top) + 3; y < static_cast<unsigned>(top) + 17; ++y)
            for (unsigned x = static_cast<unsigned>(p.left) + 13; x < static_cast<unsigned>(p.left) + 27; ++x)
                if (const sf::Color c = image.getPixel(x, y); c.r > 200 && c.g > 200 && c.b > 200) ++n;
        return n;
    };
    EXPECT_GT(tickPixels(p.top + 36), 0);
    EXPECT_EQ(tickPixels(p.top + 62), 0);
    window.display();

    // Cancel discards the edits; reopening shows the table as it is.
    const sf::Vector2f cancel = centre(buttons.second);
    EXPECT_TRUE(clickMenu(cancel.x, cancel.y));
    EXPECT_FALSE(menu.open);
    // Also holds when no layout file has been written yet, because that reads as empty text.
    EXPECT_EQ(layoutFile().find("hidden="), std::string::npos);
    openMenu();
    EXPECT_EQ(menu.visibleFlags, (std::vector<std::uint8_t>{1, 1}));

    // Escape and a press outside close it without changes too.
    clickMenu(p.left + 100, row1);
    KivaInputEvent esc{};
    esc.kind = KivaInputKind::KeyPressed;
    esc.key = sf::Keyboard::Escape;
    EXPECT_TRUE(handleTransientEvent(esc, refresh, popups));
    EXPECT_FALSE(menu.open);
    openMenu();
    clickMenu(p.left + 100, row1);
    // The point (20, 20) lies outside the panel, which starts at (170, 141). The press closes the
    // menu and is consumed, so it does not reach what lies below.
    EXPECT_TRUE(send(KivaInputKind::MouseButtonPressed, 20, 20));
    EXPECT_FALSE(menu.open);
    EXPECT_EQ(layoutFile().find("hidden="), std::string::npos);

    // OK stores the hidden columns and the autofit switch at once.
    openMenu();
    clickMenu(p.left + 100, row1);
    clickMenu(p.left + 100, autofitRow);
    const sf::Vector2f ok = centre(buttons.first);
    EXPECT_TRUE(clickMenu(ok.x, ok.y));
    EXPECT_FALSE(menu.open);
    const std::string file = layoutFile();
    EXPECT_NE(file.find("source=macros\n"), std::string::npos);
    EXPECT_NE(file.find("hidden=steps\n"), std::string::npos);
    EXPECT_NE(file.find("autofit=1\n"), std::string::npos);
    // The visible keys in the state follow with the next build, so one is needed before they are
    // checked.
    shownRows();
    EXPECT_EQ(state().visibleColumnKeys, (std::vector<std::string>{"name"}));

    const KivaUiTableLayout l = layoutAfterRestart(nullptr);
    EXPECT_EQ(l.visibleColumnKeys, (std::vector<std::string>{"name"}));
    EXPECT_EQ(l.view.widthMode, 1);  // autofit
}

// The match-mode strip at the left of a filter cell is not part of the field:
// a press there leaves the caret alone.
TEST(TableFilterInput, MatchToggleStripDoesNotPlaceTheCaret) {
    tavri::test::Fixture f;
    f.load(tableProfile(true));
    ASSERT_TRUE(f.open("book"));
    f.put("book", 100, 100, 420, 300);
    sf::RenderWindow window(sf::VideoMode(640, 480), "filter");
    auto& stored = tableLayoutState(*f.rt, "book/list");
    // Opens the filter row through the stored state, because this test wires no table hooks and
    // has no funnel button to click.
    stored.present = true;
    stored.has_filter_open = true;
    stored.filter_open = true;
    auto& state = f.lists["book/list"];
    state.filterEditing = true;
    // Editing is started by hand, so both halves are set: the flag in the zone's state and the
    // runtime's key of the focused table.
    f.rt->focusedTableFilterKey = "book/list";
    for (char c : std::string("abcdef")) {
        KivaInputEvent e{};
        e.kind = KivaInputKind::TextEntered;
        e.unicode = static_cast<std::uint32_t>(c);
        ASSERT_TRUE(handleTableFilterInput(*f.rt, e, &window, nullptr));
    }
    // Typing left the caret at 6. Moving it to 0 makes a press that places it visible.
    state.filterField.caret = 0;
    // The field row: zone (110, 110) inset by 2 and 2 again, 18 px high.
    auto pressAt = [&](int x, int y) {
        // The event itself carries (0, 0); the handler takes the position from the real pointer,
        // which therefore has to be moved first.
        sf::Mouse::setPosition({x, y}, window);
        return handleTableFilterInput(
            *f.rt, tavri::test::Fixture::buttonEvent(KivaInputKind::MouseButtonPressed, 0, 0, sf::Mouse::Left), &window,
            nullptr);
    };
    sf::Mouse::setPosition({120, 122}, window);
    // Stops the test if the display does not let the pointer be moved, since the presses below
    // would then prove nothing.
    ASSERT_EQ(sf::Mouse::getPosition(window), sf::Vector2i(120, 122));
    // The field starts at 110 + 2 + 2 = 114 and covers y from 114 to 132. Its strip takes the
    // first 21 px, up to x = 135, so 120 is on the strip.
    EXPECT_FALSE(pressAt(120, 122));
    EXPECT_EQ(state.filterField.caret, 0u);
    EXPECT_TRUE(pressAt(500, 122));
    // A press to the right of the text puts the caret behind its last character.
    EXPECT_EQ(state.filterField.caret, 6u);
}

#include "ui/runtime/tables/table_text_measure.hpp"
#include "widgets/styled_text.hpp"

TEST(TableLayout, KeptTextWidthsFollowAFontObjectReloadedWithAnotherFace) {
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    const std::string text = "Iiiii wwwww";
    // The kept width must equal a direct measurement, as the next check shows, so keeping it
    // changes no layout.
    const float sans = measureTableText(*tableTextMeasures(&font, 12), text).width;
    EXPECT_EQ(sans, measureTextWidth(text, 12, &font));
    EXPECT_EQ(measureTableText(*tableTextMeasures(&font, 12), text).words.size(), 2u);
    ASSERT_TRUE(font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));  // same family name
    // The font object, its address and the size are the same as before, so none of these alone can
    // tell that the kept widths are out of date.
    const float bold = measureTableText(*tableTextMeasures(&font, 12), text).width;
    EXPECT_EQ(bold, measureTextWidth(text, 12, &font));
    // Makes sure the two faces really differ in width; otherwise the check above would also pass
    // with stale values.
    EXPECT_NE(bold, sans);
    // Without a font there are no measures, so a caller has to test the pointer before using it.
    EXPECT_EQ(tableTextMeasures(nullptr, 12), nullptr);
}
