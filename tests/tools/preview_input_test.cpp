// The preview's own input on small windows made here: which zone a point
// picks, the column chooser, a column divider drag and a header press ended
// by its release, and a tab page edited in place of its window.
#include "platform/input_event.hpp"
#include "tools/ui_editor/preview_input.hpp"
#include "tools/ui_editor/tab_page_edit.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/editor_preview_states.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/table_zone_layout.hpp"
#include "widgets/event_builders.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

KivaUiZoneDefinition zone(const std::string& name, float x, float y, float w, float h,
                          KivaUiZoneKind kind = KivaUiZoneKind::label) {
    return makeZone(name, x, y, w, h, kind);
}

KivaUiWindowSettingsEditor opened(std::vector<KivaUiZoneDefinition> zones, float width = 300, float height = 200) {
    KivaUiWindowDefinition w;
    w.system_name = "probe";
    w.width = width;
    w.height = height;
    w.zones = std::move(zones);
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, w, false, false);
    resetZoneSelection(e);
    return e;
}

bool send(KivaUiWindowSettingsEditor& e, const KivaInputEvent& ev, const sf::FloatRect& dialog = {8, 48, 1584, 844}) {
    return handlePreviewEvent(e, ev, {static_cast<float>(ev.x), static_cast<float>(ev.y)}, dialog, nullptr);
}

KivaPreviewScrollArea mappingAt(sf::Vector2f origin) {
    KivaPreviewScrollArea a;
    a.viewport = {0, 0, 1000, 1000};
    a.origin = origin;
    return a;
}

using PreviewInput = ::testing::Test;

TEST_F(PreviewInput, PickFindsTheTopmostShownZoneAndSkipsArchivedOnes) {
    KivaUiZoneDefinition archived = zone("archived", 0, 0, 100, 100);
    archived.archived = true;
    KivaUiZoneDefinition hidden = zone("hidden", 50, 50, 20, 20);
    hidden.depend_of_entity = "probe_key";
    KivaUiWindowSettingsEditor e =
        opened({zone("under", 0, 0, 100, 100), archived, hidden, zone("flat", 200, 100, 0, 0)});
    const KivaPreviewScrollArea a = mappingAt({10, 20});
    // The archived zone lies on top of "under": never found for a press, even
    // selected and shown; asked for (the hover hint), it is found as it is
    // drawn: when selected.
    for (const bool selected : {false, true})
        for (const bool shown : {false, true}) {
            e.selectedZones = selected ? std::vector<int>{1} : std::vector<int>{};
            e.previewArchived = shown;
            EXPECT_EQ(pickPreviewZoneAt(e, {15, 25}, a, false), 0) << selected << shown;
            EXPECT_EQ(pickPreviewZoneAt(e, {15, 25}, a, true), selected ? 1 : 0) << selected << shown;
        }
    e.selectedZones.clear();
    e.previewArchived = false;
    // Hidden by its depend key: not found until selected, or until its chip is on.
    EXPECT_EQ(pickPreviewZoneAt(e, {65, 75}, a, false), 0);
    e.selectedZones = {2};
    EXPECT_EQ(pickPreviewZoneAt(e, {65, 75}, a, false), 2);
    e.selectedZones.clear();
    e.dependPreviewKeys["probe_key"] = true;
    EXPECT_EQ(pickPreviewZoneAt(e, {65, 75}, a, false), 2);
    // Left and top edges belong to the zone, right and bottom do not.
    EXPECT_EQ(pickPreviewZoneAt(e, {10, 20}, a, false), 0);
    EXPECT_EQ(pickPreviewZoneAt(e, {110, 50}, a, false), -1);
    // A zone of no size is hit in 4 x 4 at its origin.
    EXPECT_EQ(pickPreviewZoneAt(e, {213, 123}, a, false), 3);
    EXPECT_EQ(pickPreviewZoneAt(e, {214, 120}, a, false), -1);
    // Outside the viewport nothing is picked.
    KivaPreviewScrollArea clipped = a;
    clipped.viewport = {0, 0, 12, 12};
    EXPECT_EQ(pickPreviewZoneAt(e, {15, 25}, clipped, false), -1);
}

TEST_F(PreviewInput, ChooserKeepsTheLastShownColumnAndWritesItsChoiceOnOk) {
    KivaUiWindowSettingsEditor e = opened({zone("table", 0, 0, 200, 100, KivaUiZoneKind::table_content)});
    const sf::FloatRect dialog{8, 48, 1584, 844};
    openTableColumnsChooser(e, 0, false, {"a", "b", "c", "d"}, {"A", "B", "C", "D"}, {1, 0, 0, 0});
    const sf::FloatRect p = tableColumnsChooserRect(e, dialog);
    EXPECT_EQ(p, sf::FloatRect(8 + (1584 - 280) * 0.5f, 96, 280, 200));
    const auto row = [&](int i) { return mousePress(p.left + 100, p.top + 32 + 26 * i + 12); };
    // The only ticked column stays ticked; another can be ticked and the first then unticked.
    EXPECT_TRUE(send(e, row(0)));
    EXPECT_EQ(e.groupingTicked, (std::vector<std::uint8_t>{1, 0, 0, 0}));
    send(e, row(2));
    send(e, row(0));
    EXPECT_EQ(e.groupingTicked, (std::vector<std::uint8_t>{0, 0, 1, 0}));
    // Moves and right presses are taken without effect; other keys are not taken.
    EXPECT_TRUE(send(e, mouseMove(5, 5)));
    EXPECT_TRUE(send(e, mousePress(5, 5, sf::Mouse::Right)));
    EXPECT_TRUE(e.groupingChooserOpen);
    EXPECT_FALSE(send(e, keyPress(sf::Keyboard::A)));
    const sf::Vector2f ok(p.left + 20, p.top + p.height - 22);
    send(e, mousePress(ok.x, ok.y));
    EXPECT_FALSE(e.groupingChooserOpen);
    EXPECT_EQ(e.workingWindow.zones[0].table_content_hidden, "a,b,d");
}

TEST_F(PreviewInput, GroupingMayBeEmptiedAndOkOnAVanishedZoneWritesNothing) {
    KivaUiWindowSettingsEditor e = opened({zone("table", 0, 0, 200, 100, KivaUiZoneKind::table_content)});
    e.workingWindow.zones[0].table_content_group = "a";
    const sf::FloatRect dialog{8, 48, 1584, 844};
    openTableColumnsChooser(e, 0, true, {"a", "b"}, {"A", "B"}, {1, 0});
    const sf::FloatRect p = tableColumnsChooserRect(e, dialog);
    const sf::Vector2f ok(p.left + 20, p.top + p.height - 22);
    send(e, mousePress(p.left + 100, p.top + 32 + 12));
    EXPECT_EQ(e.groupingTicked, (std::vector<std::uint8_t>{0, 0}));
    // The zone is gone: OK writes nothing and the chooser stays.
    e.groupingChooserZone = 5;
    send(e, mousePress(ok.x, ok.y));
    EXPECT_TRUE(e.groupingChooserOpen);
    e.groupingChooserZone = 0;
    send(e, mousePress(ok.x, ok.y));
    EXPECT_FALSE(e.groupingChooserOpen);
    EXPECT_EQ(e.workingWindow.zones[0].table_content_group, "");
    // Escape and a press outside close without writing.
    for (const KivaInputEvent& ev : {keyPress(sf::Keyboard::Escape), mousePress(2, 2)}) {
        openTableColumnsChooser(e, 0, true, {"a", "b"}, {"A", "B"}, {1, 1});
        EXPECT_TRUE(send(e, ev));
        EXPECT_FALSE(e.groupingChooserOpen);
        EXPECT_EQ(e.workingWindow.zones[0].table_content_group, "");
    }
}

// A table zone of the preview with the preview's own table states.
class PreviewTable : public ::testing::Test {
protected:
    void SetUp() override { e.runtime = &runtime; }
    KivaUiListZoneScrollState& tableState() {
        return editorPreviewTableStates(runtime)[tableKeyOf(e.workingWindow, e.workingWindow.zones[0])];
    }
    KivaUiRuntime runtime;
    KivaUiWindowSettingsEditor e = opened({zone("table", 0, 0, 300, 100, KivaUiZoneKind::table_content)});
};

TEST_F(PreviewTable, DividerDragMovesWidthBetweenNeighboursNeverBelow32) {
    KivaUiZoneDefinition& z = e.workingWindow.zones[0];
    KivaUiListZoneScrollState& state = tableState();
    state.columnOrderKeys = {"a", "hidden", "b", "c"};
    state.visibleColumnKeys = {"a", "b", "c"};
    struct Case {
        int divider;
        float dx;
        std::string widths;
    };
    // The hidden column keeps its saved width; the last divider changes its column only.
    const std::vector<Case> cases = {
        {0, 30, "110,55,50,60"}, {0, -200, "32,55,280,60"}, {1, 100, "80,55,180,32"}, {2, -100, "80,55,80,32"}};
    for (const Case& c : cases) {
        z.table_content_col_widths = "0,55";
        e.tableDragZone = 0;
        e.columnResizeActive = true;
        e.resizeDivider = c.divider;
        e.resizeStartX = 400;
        e.resizeStartWidths = {80, 80, 60};
        e.resizeSavedWidths = {{"a", 0.f}, {"hidden", 55.f}, {"b", 0.f}, {"c", 0.f}};
        EXPECT_TRUE(send(e, mouseMove(400 + c.dx, 10)));
        EXPECT_EQ(z.table_content_column_order, "a,hidden,b,c");
        EXPECT_EQ(z.table_content_col_widths, c.widths) << c.divider << " " << c.dx;
        EXPECT_TRUE(state.resizing);
        EXPECT_TRUE(send(e, mouseRelease(0, 0)));
        EXPECT_FALSE(e.columnResizeActive);
        EXPECT_FALSE(state.resizing);
    }
}

TEST_F(PreviewTable, AQuickHeaderClickSortsAndAnEarlyMoveOrAHoldDoesNot) {
    FakeTime clock;
    KivaUiZoneDefinition& z = e.workingWindow.zones[0];
    KivaUiListZoneScrollState& state = tableState();
    state.columnOrderKeys = state.visibleColumnKeys = {"name", "level"};
    const auto pressHeader = [&] {
        e.tableDragZone = 0;
        e.headerPressPending = true;
        e.headerPressCancelled = false;
        e.pressedColumn = 1;
        e.headerPressPoint = {100, 10};
        e.headerPressTimeNs = clock.now;
        state.headerPressed = true;
    };
    struct Case {
        std::int64_t heldMs;
        sf::Vector2f move, release;
        std::string sort;
    };
    const std::vector<Case> cases = {
        {349, {103, 13}, {104, 13}, "level"},  // within 5 px and 350 ms: sorts
        {100, {106, 10}, {100, 10}, ""},       // moved away early: cancelled even back at the press point
        {350, {100, 10}, {100, 10}, ""},       // held without moving: nothing
    };
    for (const Case& c : cases) {
        z.table_content_sort.clear();
        pressHeader();
        clock.now += c.heldMs * 1'000'000 / 2;
        EXPECT_TRUE(send(e, mouseMove(c.move.x, c.move.y)));
        clock.now += c.heldMs * 1'000'000 - c.heldMs * 1'000'000 / 2;
        EXPECT_TRUE(send(e, mouseRelease(c.release.x, c.release.y)));
        EXPECT_EQ(z.table_content_sort, c.sort) << c.heldMs;
        EXPECT_FALSE(e.headerPressPending);
        EXPECT_FALSE(state.headerPressed);
        EXPECT_EQ(state.dropColumn, -1);
    }
    // Without a pending press a release goes on.
    EXPECT_FALSE(send(e, mouseRelease(0, 0)));
}

TEST_F(PreviewTable, AHeldAndMovedHeaderPressMovesItsColumnToTheDropColumn) {
    FakeTime clock;
    KivaUiZoneDefinition& z = e.workingWindow.zones[0];
    z.table_content_column_order = "a,b,c";
    z.table_content_col_widths = "40,50,60";
    KivaUiListZoneScrollState& state = tableState();
    state.columnOrderKeys = state.visibleColumnKeys = {"a", "b", "c"};
    e.tableDragZone = 0;
    e.headerPressPending = true;
    e.pressedColumn = 0;
    e.headerPressPoint = {10, 10};
    e.headerPressTimeNs = clock.now;
    clock.advanceMs(400);
    e.dropColumn = 3;  // past the last column
    EXPECT_TRUE(send(e, mouseRelease(200, 10)));
    EXPECT_EQ(z.table_content_column_order, "b,c,a");
    EXPECT_EQ(z.table_content_col_widths, "50,60,40");
    EXPECT_EQ(z.table_content_sort, "");
}

KivaUiWindowSettingsEditor withPage(std::vector<KivaUiZoneDefinition> pageZones,
                                    std::vector<KivaUiZoneDefinition> otherPage = {}) {
    KivaUiZoneDefinition host = zone("host", 10, 10, 200, 150, KivaUiZoneKind::tabs);
    KivaUiTabPage page;
    page.inline_page = true;
    page.zones = std::move(pageZones);
    host.tab_pages.push_back(page);
    page.zones = std::move(otherPage);
    host.tab_pages.push_back(page);
    return opened({zone("title", 0, 0, 300, 24), host, zone("ok", 0, 170, 60, 20)});
}

TEST_F(PreviewInput, APageOpensInPlaceOfTheWindowAndClosesBackIntoItsHost) {
    KivaUiWindowSettingsEditor e = withPage({zone("p1", 0, 0, 10, 10)});
    e.selectedZones = {0};
    e.selectedZone = 0;
    ASSERT_TRUE(openTabPageEditor(e, 1, 0));
    EXPECT_FALSE(openTabPageEditor(e, 1, 1));  // one page at a time
    ASSERT_EQ(e.workingWindow.zones.size(), 1u);
    EXPECT_EQ(e.workingWindow.zones[0].system_name, "p1");
    EXPECT_GE(e.workingWindow.width, 40.f);
    EXPECT_LE(e.workingWindow.width, 200.f);
    EXPECT_TRUE(e.selectedZones.empty());
    // A tab host made inside the page is dropped; names clashing with the window get _2, _3.
    e.workingWindow.zones.push_back(zone("inner_tabs", 0, 0, 50, 50, KivaUiZoneKind::tabs));
    KivaUiZoneDefinition ok = zone("ok", 5, 5, 10, 10);
    ok.tab_host = "host";
    ok.tab_index = 0;
    e.workingWindow.zones.push_back(ok);
    e.workingWindow.zones.push_back(zone("title", 5, 5, 10, 10));
    e.workingWindow.zones.push_back(zone("title_2", 5, 5, 10, 10));
    closeTabPageEditing(e);
    EXPECT_FALSE(e.tabPageEditing);
    EXPECT_EQ(e.tabPageHostZone, -1);
    EXPECT_EQ(e.workingWindow.width, 300.f);
    ASSERT_EQ(e.workingWindow.zones.size(), 3u);
    const auto& page = e.workingWindow.zones[1].tab_pages[0].zones;
    std::vector<std::string> names;
    for (const auto& z : page) names.push_back(z.system_name);
    EXPECT_EQ(names, (std::vector<std::string>{"p1", "ok_2", "title_3", "title_2"}));
    EXPECT_EQ(page[1].tab_host, "");
    EXPECT_EQ(page[1].tab_index, -1);
    // The host alone is selected.
    EXPECT_EQ(e.selectedZones, (std::vector<int>{1}));
    EXPECT_EQ(e.selectedZone, 1);
    closeTabPageEditing(e);  // nothing open: nothing changes
    EXPECT_EQ(e.workingWindow.zones[1].tab_pages[0].zones.size(), 4u);
}

TEST_F(PreviewInput, PageNamesClashWithOtherPagesAndWithEachOther) {
    KivaUiWindowSettingsEditor e = withPage({}, {zone("other", 0, 0, 5, 5)});
    ASSERT_TRUE(openTabPageEditor(e, 1, 0));
    e.workingWindow.zones = {zone("twin", 0, 0, 5, 5), zone("twin", 0, 0, 5, 5), zone("other", 0, 0, 5, 5)};
    closeTabPageEditing(e);
    std::vector<std::string> names;
    for (const auto& z : e.workingWindow.zones[1].tab_pages[0].zones) names.push_back(z.system_name);
    // The first twin is tested while the second still holds the name.
    EXPECT_EQ(names, (std::vector<std::string>{"twin_2", "twin", "other_2"}));
}

TEST_F(PreviewInput, ClosingAfterTheHostVanishedRestoresTheWindowAndClearsTheSelection) {
    KivaUiWindowSettingsEditor e = withPage({zone("p1", 0, 0, 10, 10)});
    ASSERT_TRUE(openTabPageEditor(e, 1, 0));
    EXPECT_FALSE(openTabPageEditor(e, 0, 0));
    e.tabPageSavedWindow.zones[1].kind = KivaUiZoneKind::label;
    e.workingWindow.zones.push_back(zone("lost", 0, 0, 10, 10));
    e.selectedZones = {0};
    e.selectedZone = 0;
    closeTabPageEditing(e);
    EXPECT_EQ(e.workingWindow.zones.size(), 3u);
    EXPECT_EQ(e.workingWindow.zones[1].tab_pages[0].zones.size(), 1u);
    EXPECT_TRUE(e.selectedZones.empty());
    EXPECT_EQ(e.selectedZone, -1);
}

TEST_F(PreviewInput, OnlyAnInlinePageOfATabHostOpens) {
    KivaUiWindowSettingsEditor e = withPage({});
    e.workingWindow.zones[1].tab_pages[1].inline_page = false;
    EXPECT_FALSE(openTabPageEditor(e, 0, 0));  // not a tab host
    EXPECT_FALSE(openTabPageEditor(e, 1, 1));  // a page showing another window
    EXPECT_FALSE(openTabPageEditor(e, 1, 2));  // no such page
    EXPECT_FALSE(e.tabPageEditing);
}

}  // namespace
