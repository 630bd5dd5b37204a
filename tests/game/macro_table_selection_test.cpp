// Which macro and step the player has selected in the macro tables of the
// open windows, directly or through tab pages.
#include "game/macros/macro_table_selection.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/tabs/tab_state.hpp"
#include "ui_runtime/runtime_fixture.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

// Builds small interface profiles in memory, loads them into a runtime and checks which macro or
// step row the selection queries report. Table zones go into windows or inline tab pages, pages go
// into a tab host, and Selection loads the whole and opens the named windows. Row selections live
// in the fixture's lists under "window/zone", so a test selects a row by writing there and reads
// the same entry to see what the selection code wrote. Focus decides between two open tables of
// one source, so it starts cleared and a test sets it when needed.
KivaUiZoneDefinition table(const std::string& name, int source) {
    KivaUiZoneDefinition z = zone(name, 0, 0, 100, 80, KivaUiZoneKind::table_content);
    z.table_content_source = source;
    return z;
}

KivaUiWindowDefinition windowWith(const std::string& name, std::vector<KivaUiZoneDefinition> zones) {
    KivaUiWindowDefinition w = window(name, 200, 100);
    w.zones = std::move(zones);
    return w;
}

// The zone is named "host" here and looked up by that name in the tab test's setActiveTab call, so
// the two must change together.
KivaUiZoneDefinition tabHost(std::vector<KivaUiTabPage> pages) {
    KivaUiZoneDefinition z = zone("host", 0, 0, 200, 100, KivaUiZoneKind::tabs);
    z.tab_pages = std::move(pages);
    return z;
}

KivaUiTabPage windowPage(const std::string& window) {
    KivaUiTabPage p;
    p.window = window;
    return p;
}

// An inline page names no window. Its tables are therefore keyed by the window that holds the tab
// host, such as "book/steps" below.
KivaUiTabPage inlinePage(std::vector<KivaUiZoneDefinition> zones) {
    KivaUiTabPage p;
    p.inline_page = true;
    p.zones = std::move(zones);
    return p;
}

struct Selection {
    Fixture f;
    explicit Selection(std::vector<KivaUiWindowDefinition> windows, std::vector<std::string> open) {
        KivaUiProfile p;
        p.windows = std::move(windows);
        f.load(std::move(p));
        // EXPECT, because gtest's fatal assertions cannot be used in a constructor. A window that
        // fails to open is reported and the test runs on.
        for (const auto& name : open) EXPECT_TRUE(f.open(name));
        // Whatever focus opening the windows left is dropped, since a focused window would settle
        // the ambiguity that some tests need.
        f.rt->focusedWindow = -1;
        f.rt->focusedCopyId = 0;
    }
    void select(const std::string& key, const std::string& row) { f.lists[key].selectedRowKey = row; }
    void focus(const std::string& name) { f.rt->focusedWindow = f.index(name); }
};

}  // namespace

TEST(MacroTableSelection, TheSelectedMacroRowGivesItsIdOnlyForAMacroKeyWithAnId) {
    const struct {
        const char* row;
        const char* id;
    } cases[] = {{"m:7", "7"}, {"m:", ""}, {"s:7", ""}, {"", ""}, {"m:abc12", "abc12"}};
    // The id is the text after "m:", not a number, so "m:abc12" gives "abc12". A step key such as
    // "s:7" gives no macro.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Selection s({windowWith("macros", {table("list", kMacroListSource)})}, {"macros"});
        s.select("macros/list", c.row);
        EXPECT_EQ(selectedMacroId(*s.f.rt), c.id);
    }
}

TEST(MacroTableSelection, TwoUnfocusedTablesAreAmbiguousAndTheFocusedOneWins) {
    Selection s(
        {windowWith("a", {table("steps", kMacroStepsSource)}), windowWith("b", {table("steps", kMacroStepsSource)})},
        {"a", "b"});
    s.select("a/steps", "s:1");
    s.select("b/steps", "s:2");
    // Both outputs start with wrong values, so the checks show that a search without an answer
    // resets them.
    bool found = true;
    std::string key = "stale";
    EXPECT_EQ(findSelectedTableRow(*s.f.rt, kMacroStepsSource, found, &key), "");
    EXPECT_FALSE(found);
    EXPECT_EQ(key, "");

    s.focus("a");
    EXPECT_EQ(findSelectedTableRow(*s.f.rt, kMacroStepsSource, found, &key), "s:1");
    EXPECT_TRUE(found);
    EXPECT_EQ(key, "a/steps");
}

TEST(MacroTableSelection, ATableShownDirectlyAndThroughItsOwnTabPageCountsOnce) {
    // The table is reachable twice, directly and through the page that names its own window. Both
    // ways lead to "editor/steps"; counted as two, they would be ambiguous and give "".
    Selection s({windowWith("editor", {table("steps", kMacroStepsSource), tabHost({windowPage("editor")})})},
                {"editor"});
    s.select("editor/steps", "s:9");
    bool found = false;
    std::string key;
    EXPECT_EQ(findSelectedTableRow(*s.f.rt, kMacroStepsSource, found, &key), "s:9");
    EXPECT_TRUE(found);
    EXPECT_EQ(key, "editor/steps");
}

TEST(MacroTableSelection, ATabHostShowsItsClampedActivePageAndAnInlinePageBelongsToTheHostWindow) {
    // Page 0 refers to a closed window, page 1 holds the steps table itself.
    Selection s({windowWith("other", {table("list", kMacroListSource)}),
                 windowWith("book", {tabHost({windowPage("other"), inlinePage({table("steps", kMacroStepsSource)})})})},
                {"book"});
    // "other" is never opened, yet its row counts while page 0 of the open "book" shows it.
    s.select("other/list", "m:3");
    s.select("book/steps", "s:4");
    const struct {
        int page;
        const char* macro;
        bool showsSteps;
    } cases[] = {{-5, "3", false}, {0, "3", false}, {1, "", true}, {9, "", true}};
    // With two pages, -5 is held at page 0 and 9 at page 1, so the outer rows expect the same as
    // their neighbours.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        s.f.rt->tabStates.clear();
        // A valid call creates the entry under its proper key; the loop below then overwrites the
        // page in it.
        setActiveTab(s.f.rt->tabStates, tabWindowKey("book"), "host", 0);
        // The stored page itself may lie outside the host's pages.
        for (auto& entry : s.f.rt->tabStates) entry.second.activePage = c.page;
        EXPECT_EQ(selectedMacroId(*s.f.rt), c.macro);
        const KivaUiWindowDefinition* book = findWindowDefinition(*s.f.rt, "book");
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(windowShowsMacroStepsTable(*s.f.rt, *book), c.showsSteps);
        // This holds in every row, even with the steps page hidden, while
        // windowShowsMacroStepsTable follows the active page.
        EXPECT_TRUE(windowHasMacroStepsTable(*s.f.rt, "book"));
    }
    EXPECT_FALSE(windowHasMacroStepsTable(*s.f.rt, "other"));
    EXPECT_FALSE(windowHasMacroStepsTable(*s.f.rt, "missing"));
}

TEST(MacroTableSelection, SelectingAStepReachesEveryOpenStepsTableAndThePlayedStepScrollsTheFoundOne) {
    Selection s(
        {windowWith("a", {table("steps", kMacroStepsSource)}), windowWith("b", {table("steps", kMacroStepsSource)})},
        {"a", "b"});
    selectMacroStepRow(*s.f.rt, 12);
    EXPECT_EQ(s.f.lists["a/steps"].selectedRowKey, "s:12");
    EXPECT_EQ(s.f.lists["b/steps"].selectedRowKey, "s:12");
    // Step 0 stands for no step and clears the row in both tables instead of selecting "s:0".
    selectMacroStepRow(*s.f.rt, 0);
    EXPECT_EQ(s.f.lists["a/steps"].selectedRowKey, "");
    EXPECT_EQ(s.f.lists["b/steps"].selectedRowKey, "");

    std::string played = "old";
    highlightPlayedStep(*s.f.rt, played, 5, true);  // two tables, none focused: nothing to mark
    EXPECT_EQ(played, "");
    s.focus("b");
    highlightPlayedStep(*s.f.rt, played, 5, true);
    EXPECT_EQ(played, "b/steps");
    EXPECT_EQ(s.f.lists["b/steps"].selectedRowKey, "s:5");
    EXPECT_TRUE(s.f.lists["b/steps"].scrollToSelection);
    // With the last argument false the remembered key is emptied, although "b" still has the
    // focus.
    highlightPlayedStep(*s.f.rt, played, 5, false);
    EXPECT_EQ(played, "");
}
