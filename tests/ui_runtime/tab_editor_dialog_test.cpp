// The tab pages dialog driven by input events: adding, removing, moving and
// renaming pages, the window picker and fit list, Save and Cancel.
#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>

#include <string>
#include <vector>

#include "runtime_fixture.hpp"
#include "ui/runtime/tabs/tab_state.hpp"
#include "ui/runtime/tabs/tabs_dialog.hpp"
#include "widgets/event_builders.hpp"

using namespace tavri::test;

namespace {

const sf::FloatRect kScreen(0, 0, 1600, 900);

struct DialogFixture {
    FakeTime time;  // widget clock and key state without a display
    KivaUiTabsDialog dialog;
    KivaUiTabStates tabStates;  // the preview's active pages
    std::vector<KivaUiWindowDefinition> windows;
    KivaUiWindowDefinition edited = tavri::test::window("editor_host", 500, 400);
    KivaUiZoneDefinition host = tavri::test::zone("tabs", 0, 0, 400, 300, KivaUiZoneKind::tabs);

    explicit DialogFixture(int pages = 2, int languages = 2) {
        edited.min_w = 120;
        edited.min_h = 90;
        host.tab_pages.resize(static_cast<std::size_t>(pages));
        for (int i = 0; i < pages; ++i) {
            host.tab_pages[static_cast<std::size_t>(i)].inline_page = true;
            host.tab_pages[static_cast<std::size_t>(i)].title.ru = "P" + std::to_string(i);
        }
        std::vector<KivaUiTabsDialogLanguage> langs;
        const char* codes[] = {"ru", "en", "de"};
        for (int j = 0; j < languages; ++j) langs.push_back({codes[j], codes[j]});
        openTabsDialog(dialog, host, 3, edited, std::move(langs));
    }

    KivaUiTabsDialogLayout layout() const {
        return tabsDialogLayout(kScreen, static_cast<int>(dialog.languages.size()));
    }
    KivaUiTabPageRowLayout row(int i) const {
        return tabPageRowLayout(layout(), i, dialog.listScrollBar.offset, static_cast<int>(dialog.languages.size()),
                                !dialog.editedZone.tab_pages[static_cast<std::size_t>(i)].inline_page);
    }
    int send(const KivaInputEvent& e, float x = 0, float y = 0) {
        return handleTabsDialogEvent(dialog, tabStates, e, x, y, kScreen, nullptr, windows, "editor_host",
                                     "preview:editor_host", "tabs");
    }
    int press(const sf::FloatRect& r) {
        const float x = r.left + r.width / 2.f, y = r.top + r.height / 2.f;
        return send(mousePress(x, y), x, y);
    }
    void type(const std::string& ascii) {
        for (char c : ascii) send(textEntered(static_cast<unsigned char>(c)));
    }
    const std::vector<KivaUiTabPage>& pages() const { return dialog.editedZone.tab_pages; }
};

}  // namespace

TEST(TabEditorDialog, LayoutFollowsScreenAndLanguages) {
    struct Case {
        int languages;
        float pitch;
    };
    for (const Case c : {Case{0, 112}, Case{1, 112}, Case{2, 112}, Case{3, 140}, Case{4, 168}})
        EXPECT_EQ(tabsDialogLayout(kScreen, c.languages).pitch, c.pitch) << c.languages;
    // The panel keeps its bounds on small and large screens, centred.
    const auto small = tabsDialogLayout({0, 0, 400, 300}, 2);
    EXPECT_EQ(small.panel.width, 560.f);
    EXPECT_EQ(small.panel.height, 360.f);
    EXPECT_EQ(small.panel.left, -80.f);
    const auto large = tabsDialogLayout(kScreen, 2);
    EXPECT_EQ(large.panel, sf::FloatRect(370, 90, 860, 720));
    EXPECT_EQ(large.list, sf::FloatRect(378, 166, 844, 596));
    // One title field per language, at least one; window pages get the switches.
    const auto own = tabPageRowLayout(tabsDialogLayout(kScreen, 3), 1, 0.f, 3, false);
    EXPECT_EQ(own.titles.size(), 3u);
    EXPECT_EQ(own.row.top, 166.f + 140.f);
    EXPECT_EQ(own.windowField.width, 210.f);
    EXPECT_EQ(tabPageRowLayout(large, 0, 0.f, 0, true).titles.size(), 1u);
    EXPECT_EQ(tabPageRowLayout(large, 0, 0.f, 2, true).windowField.width, 158.f);
}

TEST(TabEditorDialog, AddPagesAtBothEndsAndSave) {
    DialogFixture f(0);
    const auto l = f.layout();
    EXPECT_EQ(f.press(l.newLast), 1);
    ASSERT_EQ(f.pages().size(), 1u);
    EXPECT_TRUE(f.pages()[0].inline_page);
    EXPECT_TRUE(f.pages()[0].title.ru.empty() && f.pages()[0].title.en.empty());
    ASSERT_EQ(f.dialog.titleRows.size(), 1u);
    ASSERT_EQ(f.dialog.titleRows[0].size(), 2u);

    // Name the first page, then put a new page in front of it.
    f.press(f.row(0).titles[1]);
    f.type("Bag");
    f.press(l.newFirst);
    ASSERT_EQ(f.pages().size(), 2u);
    EXPECT_EQ(f.pages()[1].title.en, "Bag");  // typed text synced before the insert
    EXPECT_EQ(f.dialog.titleRows[1][1].text, "Bag");
    EXPECT_TRUE(f.dialog.titleRows[0][1].text.empty());

    // Insert after the first page.
    f.press(f.row(0).insertAfter);
    ASSERT_EQ(f.pages().size(), 3u);
    EXPECT_EQ(f.pages()[2].title.en, "Bag");

    EXPECT_EQ(f.press(l.save), 2);
    EXPECT_FALSE(f.dialog.open);
    const KivaUiZoneDefinition result = buildEditedTabHostZone(f.dialog);
    EXPECT_EQ(result.tab_pages.size(), 3u);
    EXPECT_EQ(result.system_name, "tabs");
    // Closed: nothing more is handled.
    EXPECT_EQ(f.press(l.newLast), 0);
    resetTabsDialogState(f.dialog);
    EXPECT_EQ(f.dialog.zoneIndex, -1);
    EXPECT_TRUE(f.dialog.titleRows.empty());
}

TEST(TabEditorDialog, TypedTitlesTravelWithTheirPage) {
    DialogFixture f(3);
    f.press(f.row(2).titles[0]);
    EXPECT_EQ(f.dialog.focusRow, 2);
    EXPECT_EQ(f.dialog.focusLanguage, 0);
    f.send(keyPress(sf::Keyboard::BackSpace));
    f.type("x");
    f.send(textEntered(7));  // control characters are not typed
    // Live result without any sync: built from the fields.
    EXPECT_EQ(buildEditedTabHostZone(f.dialog).tab_pages[2].title.ru, "Px");
    f.press(f.row(2).moveUp);
    EXPECT_EQ(f.pages()[1].title.ru, "Px");
    EXPECT_EQ(f.pages()[2].title.ru, "P1");
    EXPECT_EQ(f.dialog.titleRows[1][0].text, "Px");
    // The first page has no move-up, the last no move-down: nothing changes.
    f.press(f.row(0).moveUp);
    f.press(f.row(2).moveDown);
    EXPECT_EQ(f.pages()[0].title.ru, "P0");
    EXPECT_EQ(f.pages()[2].title.ru, "P1");
    f.press(f.row(1).moveDown);
    EXPECT_EQ(buildEditedTabHostZone(f.dialog).tab_pages[2].title.ru, "Px");

    // Delete drops the page with its row and clears the focus.
    f.press(f.row(0).titles[1]);
    f.press(f.row(0).remove);
    ASSERT_EQ(f.pages().size(), 2u);
    EXPECT_EQ(f.dialog.titleRows.size(), 2u);
    EXPECT_EQ(f.dialog.focusRow, -1);
    EXPECT_EQ(f.pages()[0].title.ru, "P1");
    // Keys without a focused field change nothing.
    f.type("zz");
    EXPECT_EQ(buildEditedTabHostZone(f.dialog).tab_pages[0].title.ru, "P1");
}

TEST(TabEditorDialog, CancelAndEscapeLeaveTheOriginal) {
    DialogFixture f(2);
    f.press(f.row(0).remove);
    EXPECT_EQ(f.press(f.layout().cancel), 3);
    EXPECT_FALSE(f.dialog.open);
    EXPECT_EQ(f.dialog.originalZone.tab_pages.size(), 2u);
    EXPECT_EQ(f.dialog.originalWindowSize, (std::array<float, 4>{500, 400, 120, 90}));
    EXPECT_EQ(f.dialog.zoneIndex, 3);

    DialogFixture g(2);
    g.press(g.row(0).titles[0]);
    g.type("q");
    EXPECT_EQ(g.send(keyPress(sf::Keyboard::Escape)), 3);
    EXPECT_FALSE(g.dialog.open);
    EXPECT_EQ(g.dialog.originalZone.tab_pages[0].title.ru, "P0");
}

TEST(TabEditorDialog, WindowPickerOffersShowableWindowsAndSetsThePage) {
    DialogFixture f(1);
    auto plain = tavri::test::window("b_plain");
    plain.display_name = "Plain";
    auto archived = tavri::test::window("a_archived");
    archived.archived = true;
    auto withHost = tavri::test::window("c_hosting");
    withHost.zones.push_back(tavri::test::zone("t", 0, 0, 10, 10, KivaUiZoneKind::tabs));
    auto withArchivedHost = tavri::test::window("a_old_host");
    withArchivedHost.zones.push_back(tavri::test::zone("t", 0, 0, 10, 10, KivaUiZoneKind::tabs));
    withArchivedHost.zones.back().archived = true;
    f.windows = {plain, archived, f.edited, withHost, withArchivedHost};

    const auto rows = tabWindowPickerRows(f.windows, "editor_host");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].key, "@own");
    EXPECT_EQ(rows[1].key, "a_old_host");
    EXPECT_EQ(rows[2].key, "b_plain");
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"b_plain", "Plain"}));

    // Choose the second window row (current is "@own"): Down twice, Enter.
    f.dialog.editedZone.tab_pages[0].fit = KivaUiTabPageFit::native;
    EXPECT_EQ(f.press(f.row(0).windowField), 1);
    ASSERT_TRUE(f.dialog.windowPicker.open);
    EXPECT_EQ(f.dialog.pickerPage, 0);
    f.send(keyPress(sf::Keyboard::Down));
    f.send(keyPress(sf::Keyboard::Down));
    EXPECT_EQ(f.send(keyPress(sf::Keyboard::Enter)), 1);
    EXPECT_FALSE(f.dialog.windowPicker.open);
    EXPECT_FALSE(f.pages()[0].inline_page);
    EXPECT_EQ(f.pages()[0].window, "b_plain");
    EXPECT_EQ(f.pages()[0].fit, KivaUiTabPageFit::proportional);  // a new window resets the fit

    // The same window again keeps the fit; Escape in the picker changes nothing.
    f.dialog.editedZone.tab_pages[0].fit = KivaUiTabPageFit::stretch;
    f.press(f.row(0).windowField);
    EXPECT_EQ(f.send(keyPress(sf::Keyboard::Enter)), 1);
    EXPECT_EQ(f.pages()[0].window, "b_plain");
    EXPECT_EQ(f.pages()[0].fit, KivaUiTabPageFit::stretch);
    f.press(f.row(0).windowField);
    EXPECT_EQ(f.send(keyPress(sf::Keyboard::Escape)), 1);  // the picker's, not the dialog's
    EXPECT_TRUE(f.dialog.open);
    EXPECT_FALSE(f.pages()[0].inline_page);

    // "@own" makes the page an own area again.
    f.press(f.row(0).windowField);
    f.send(keyPress(sf::Keyboard::Up));
    f.send(keyPress(sf::Keyboard::Up));
    f.send(keyPress(sf::Keyboard::Enter));
    EXPECT_TRUE(f.pages()[0].inline_page);
}

TEST(TabEditorDialog, FitListAndSwitchesOfWindowPages) {
    DialogFixture f(2);
    f.dialog.editedZone.tab_pages[1].inline_page = false;
    f.dialog.editedZone.tab_pages[1].window = "other";
    // Own-area pages have no fit field: a press there only selects the row.
    const auto ownRow = f.row(0);
    f.press({ownRow.windowField.left, ownRow.windowField.top + 28.f, 210.f, 22.f});
    EXPECT_FALSE(f.dialog.fitList.open);

    const auto r = f.row(1);
    f.press(r.fitField);
    ASSERT_TRUE(f.dialog.fitList.open);
    EXPECT_EQ(f.dialog.fitPage, 1);
    EXPECT_EQ(f.dialog.fitList.items.size(), 5u);
    EXPECT_EQ(f.dialog.fitList.items[4], "Без масштаба, без обрезки");
    // Escape goes to the list, which ignores it.
    EXPECT_EQ(f.send(keyPress(sf::Keyboard::Escape)), 1);
    EXPECT_TRUE(f.dialog.fitList.open);
    EXPECT_TRUE(f.dialog.open);
    // A press on the fourth row chooses "native".
    const sf::FloatRect list = listBoxRect(f.dialog.fitList);
    const float rowH = list.height / 5.f;
    f.send(mousePress(list.left + 10, list.top + rowH * 3.5f), list.left + 10, list.top + rowH * 3.5f);
    EXPECT_FALSE(f.dialog.fitList.open);
    EXPECT_EQ(f.pages()[1].fit, KivaUiTabPageFit::native);
    // A press outside closes the list without a change.
    f.press(r.fitField);
    f.send(mousePress(5, 5), 5, 5);
    EXPECT_FALSE(f.dialog.fitList.open);
    EXPECT_EQ(f.pages()[1].fit, KivaUiTabPageFit::native);

    f.press(r.closeToggle);
    f.press(r.graphicToggle);
    EXPECT_TRUE(f.pages()[1].hide_close);
    EXPECT_TRUE(f.pages()[1].hide_graphic);
    f.press(r.closeToggle);
    EXPECT_FALSE(f.pages()[1].hide_close);
}

TEST(TabEditorDialog, RowPressesSwitchThePreviewAndFocusRules) {
    DialogFixture f(3);
    setActiveTab(f.tabStates, "preview:editor_host", "tabs", 0);
    // A press on an empty spot of the third row selects that page in the preview.
    const auto r = f.row(2);
    f.press(r.titles[0]);
    EXPECT_EQ(getActiveTab(f.tabStates, "preview:editor_host", "tabs"), 2);
    f.send(mousePress(r.row.left + 50, r.row.top + 80), r.row.left + 50, r.row.top + 80);
    EXPECT_EQ(f.dialog.focusRow, 2);  // inside a row, no control: the focus stays
    const auto r1 = f.row(1);
    f.send(mousePress(r1.row.left + 50, r1.row.top + 80), r1.row.left + 50, r1.row.top + 80);
    EXPECT_EQ(getActiveTab(f.tabStates, "preview:editor_host", "tabs"), 1);
    // Outside every row: the focus goes.
    f.send(mousePress(5, 5), 5, 5);
    EXPECT_EQ(f.dialog.focusRow, -1);
}

TEST(TabEditorDialog, PageCountIsCappedAndTheListScrolls) {
    DialogFixture f(0);
    const auto l = f.layout();
    for (int i = 0; i < kMaxTabPages + 5; ++i) f.press(l.newLast);
    EXPECT_EQ(static_cast<int>(f.pages().size()), kMaxTabPages);
    EXPECT_EQ(f.dialog.titleRows.size(), f.pages().size());

    const float x = l.list.left + 20, y = l.list.top + 20;
    f.send(wheel(-2, x, y), x, y);
    EXPECT_EQ(f.dialog.listScrollBar.offset, 56.f);
    f.send(wheel(5, x, y), x, y);
    EXPECT_EQ(f.dialog.listScrollBar.offset, 0.f);
    f.send(wheel(-100000, x, y), x, y);
    EXPECT_EQ(f.dialog.listScrollBar.offset, kMaxTabPages * l.pitch - l.list.height);
    // A wheel turn outside the list does nothing.
    f.send(wheel(3, 5, 5), 5, 5);
    EXPECT_EQ(f.dialog.listScrollBar.offset, kMaxTabPages * l.pitch - l.list.height);
    // Rows scrolled out of the list are not hit: the last row is now at the list's top.
    const auto last = f.row(kMaxTabPages - 1);
    EXPECT_GE(last.row.top, l.list.top);
    f.press(f.row(0).remove);  // far above the list, outside the panel
    EXPECT_EQ(static_cast<int>(f.pages().size()), kMaxTabPages);
}
