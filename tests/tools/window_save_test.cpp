// Saving the edited window into the profile's window list: the refusals with
// their messages, the order a new window gets, the stable sort by order, the
// merge of an open tab page, the rename of an existing window and the
// pairing of the ON and OFF click bindings of two-state zones.
#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"
#include "tools/ui_editor/window_save.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Position in a test's list and the order field are set apart on purpose: saving sorts by order,
// so a test can hand over a list whose places disagree with its orders and watch it move. The 200
// by 100 size is a baseline that an edit, such as a width of 333, can be told from.
KivaUiWindowDefinition windowNamed(const std::string& name, int order) {
    KivaUiWindowDefinition w;
    w.system_name = name;
    w.order = order;
    w.width = 200;
    w.height = 100;
    return w;
}

KivaUiZoneDefinition zoneNamed(const std::string& name, KivaUiZoneKind kind) {
    KivaUiZoneDefinition z;
    z.system_name = name;
    z.kind = kind;
    z.w = z.h = 20;
    return z;
}

std::vector<std::string> namesOf(const std::vector<KivaUiWindowDefinition>& windows) {
    std::vector<std::string> out;
    for (const auto& w : windows) out.push_back(w.system_name);
    return out;
}

// Both the inputs and the outcome of one save. index and isNew go in as the caller's values and
// are read back as the save left them, so a new window starts as -1 and true and ends with its
// place and false.
struct Save {
    bool ok = false;
    std::string error;
    int index = -1;
    bool isNew = false;
};

// The references handed to validateWindowSave are to the fields of s, so the caller's index and
// flag stay as they were, while the editor and the list are changed in place. A test that saves
// twice must pass s.index on itself.
Save save(KivaUiWindowSettingsEditor& e, std::vector<KivaUiWindowDefinition>& windows, int index, bool isNew) {
    Save s;
    s.index = index;
    s.isNew = isNew;
    s.ok = validateWindowSave(e, windows, s.index, s.isNew, s.error);
    return s;
}

TEST(WindowSave, RefusalsNameTheFirstProblemAndLeaveTheListUntouched) {
    struct Case {
        const char* name;
        bool pickerOpen;
        const char* message;
    };
    // The first case has a valid name that belongs to the edited window, so the open picker alone
    // causes its refusal. The two escapes are the UTF-8 bytes of one non-ASCII letter, and g is no
    // hex digit, so the escape ends before it. The name chest is well formed but taken by the
    // other window.
    const Case cases[] = {
        {"bag", true, "close open dialogs before saving"},      {"", false, "system_name: only a-z, 0-9, _"},
        {"-", false, "system_name: only a-z, 0-9, _"},          {"my bag", false, "system_name: only a-z, 0-9, _"},
        {"b\xc3\xa4g", false, "system_name: only a-z, 0-9, _"}, {"chest", false, "system_name already used"},
    };
    for (const Case& c : cases) {
        std::vector<KivaUiWindowDefinition> windows = {windowNamed("bag", 0), windowNamed("chest", 1)};
        KivaUiWindowSettingsEditor e;
        openWindowSettingsEditor(e, windows[0], false, false);
        e.workingWindow.system_name = c.name;
        e.colorPickerOpen = c.pickerOpen;
        const Save s = save(e, windows, 0, false);
        EXPECT_FALSE(s.ok) << c.name;
        EXPECT_EQ(s.error, c.message) << c.name;
        EXPECT_EQ(namesOf(windows), (std::vector<std::string>{"bag", "chest"})) << c.name;
        EXPECT_EQ(s.index, 0) << c.name;
    }
}

TEST(WindowSave, ANewWindowGetsTheLargestOrderPlusOne) {
    std::vector<KivaUiWindowDefinition> none;
    KivaUiWindowSettingsEditor e;
    // The draft carries order 5, but a new window's order comes from the list it joins: with no
    // entries it becomes 0, in the list and in the working window alike.
    openWindowSettingsEditor(e, windowNamed("first", 5), true, false);
    Save s = save(e, none, -1, true);
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].order, 0) << "an empty profile starts at 0";
    EXPECT_EQ(s.index, 0);
    EXPECT_FALSE(s.isNew);
    EXPECT_EQ(e.workingWindow.order, 0);

    // The largest order is 7, so the new window gets 8, and sorting 3, 7, 1, 8 gives c, a, b,
    // fresh.
    std::vector<KivaUiWindowDefinition> windows = {windowNamed("a", 3), windowNamed("b", 7), windowNamed("c", 1)};
    openWindowSettingsEditor(e, windowNamed("fresh", 0), true, false);
    // Index 0 points at an existing entry here, yet isNew decides: the window is added, nothing is
    // replaced, and the index comes back as 3.
    s = save(e, windows, 0, true);
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(namesOf(windows), (std::vector<std::string>{"c", "a", "b", "fresh"}));
    EXPECT_EQ(windows[3].order, 8);
    EXPECT_EQ(s.index, 3);
    EXPECT_EQ(e.revertCopy.order, 8);
    EXPECT_FALSE(isDirty(e)) << "the saved state is the new revert point";
}

TEST(WindowSave, EqualOrdersKeepTheirPlacesSoSavingTwiceGivesTheSameList) {
    // The orders are 2, 1, 1, 1, so x moves last and the three ties must keep a, b, c. An unstable
    // sort could shuffle them on each save. The edited b goes from index 2 to 1, which is why the
    // second save uses the returned index.
    std::vector<KivaUiWindowDefinition> windows = {windowNamed("x", 2), windowNamed("a", 1), windowNamed("b", 1),
                                                   windowNamed("c", 1)};
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, windows[2], false, false);
    e.workingWindow.width = 333;
    Save s = save(e, windows, 2, false);
    ASSERT_TRUE(s.ok) << s.error;
    const std::vector<std::string> once = namesOf(windows);
    EXPECT_EQ(once, (std::vector<std::string>{"a", "b", "c", "x"}));
    EXPECT_EQ(s.index, 1);
    EXPECT_EQ(windows[1].width, 333);
    s = save(e, windows, s.index, false);
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(namesOf(windows), once);
}

TEST(WindowSave, ARenamedWindowReplacesItsOldEntryAndAMissingOneFails) {
    std::vector<KivaUiWindowDefinition> windows = {windowNamed("bag", 0), windowNamed("chest", 1)};
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, windows[1], false, false);
    e.workingWindow.system_name = "box";
    // Index -1 points at no entry and the list has no box yet, so the save has to find the entry
    // by what the window was when it was opened, then put the renamed one in its place.
    Save s = save(e, windows, -1, false);
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(namesOf(windows), (std::vector<std::string>{"bag", "box"}));
    EXPECT_EQ(s.index, 1);

    std::vector<KivaUiWindowDefinition> other = {windowNamed("bag", 0)};
    openWindowSettingsEditor(e, windowNamed("gone", 0), false, false);
    // Index 5 is past the end and no entry is called gone. With isNew false this is an error and
    // not an append, so the list keeps its single window.
    s = save(e, other, 5, false);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.error, "window not found in profile");
    EXPECT_EQ(namesOf(other), (std::vector<std::string>{"bag"}));
}

TEST(WindowSave, AnOpenTabPageIsMergedIntoItsHostBeforeSaving) {
    KivaUiWindowDefinition w = windowNamed("tabbed", 0);
    KivaUiZoneDefinition host = zoneNamed("host", KivaUiZoneKind::tabs);
    host.tab_pages.resize(2);
    w.zones.push_back(host);
    std::vector<KivaUiWindowDefinition> windows = {w};
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, w, false, false);
    // The second page open in place of the window, with one zone added.
    e.tabPageSavedWindow = e.workingWindow;
    e.tabPageEditing = true;
    e.tabPageHostZone = 0;
    e.tabPagePage = 1;
    // From here the working window's zones stand for the page, and the host lives on in
    // tabPageSavedWindow alone. Saving these zones directly would replace the host with the label.
    // Page index 1 counts from zero, so the label must end up in the second page.
    e.workingWindow.zones = {zoneNamed("page_label", KivaUiZoneKind::label)};
    const Save s = save(e, windows, 0, false);
    ASSERT_TRUE(s.ok) << s.error;
    ASSERT_EQ(windows[0].zones.size(), 1u);
    ASSERT_EQ(windows[0].zones[0].tab_pages.size(), 2u);
    ASSERT_EQ(windows[0].zones[0].tab_pages[1].zones.size(), 1u);
    EXPECT_EQ(windows[0].zones[0].tab_pages[1].zones[0].system_name, "page_label");
    EXPECT_FALSE(e.tabPageEditing);
    EXPECT_EQ(e.tabPageHostZone, -1);
    // After the save the editor is out of the page again: the working window is the whole window
    // with its host, and the host index is back to -1.
    EXPECT_EQ(e.workingWindow.zones[0].system_name, "host");
}

TEST(WindowSave, ZonesAreRenumberedAndTwoStateLabelsSeeded) {
    KivaUiWindowDefinition w = windowNamed("w", 0);
    KivaUiZoneDefinition toggle = zoneNamed("toggle", KivaUiZoneKind::button_on_off);
    toggle.label = "Звук";
    toggle.font_px = 18;
    toggle.order = 9;
    KivaUiZoneDefinition label = zoneNamed("label", KivaUiZoneKind::label);
    label.order = 4;
    w.zones = {toggle, label};
    std::vector<KivaUiWindowDefinition> windows = {w};
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, w, false, false);
    // Assigned after opening because opening sorts by order, which would put label with 4 before
    // toggle with 9. The assignment also brings back a toggle whose state labels are unfilled, so
    // the seeding checked below has to come from the save.
    e.workingWindow.zones = {toggle, label};  // kept in this order
    ASSERT_TRUE(save(e, windows, 0, false).ok);
    const auto& zones = windows[0].zones;
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].system_name, "toggle");
    EXPECT_LT(zones[0].order, zones[1].order);
    EXPECT_EQ(zones[0].on.style.label, "Звук");
    EXPECT_EQ(zones[0].off.style.label, "Звук");
    EXPECT_EQ(zones[0].off.style.font_px, 18);
}

KivaUiClickBinding command(const std::string& cmd, bool ctrl = false) {
    KivaUiClickBinding b;
    b.act.client_cmd = cmd;
    b.ctrl = ctrl;
    return b;
}

TEST(WindowSave, ClickSyncLinksPairEachOnBindingWithTheFirstFreeMatchingOffBinding) {
    KivaUiWindowDefinition w = windowNamed("links", 0);
    KivaUiZoneDefinition plain = zoneNamed("plain", KivaUiZoneKind::button);
    plain.clicks = {command("a")};
    KivaUiZoneDefinition toggle = zoneNamed("toggle", KivaUiZoneKind::button_on_off);
    // Traced against the OFF list: ON 0 skips b and the ctrl binding and takes 2, ON 1 takes 0, ON
    // 2 needs ctrl and takes 1, and lonely finds no partner. OFF 3 also matches a but stays
    // unpaired, as ON 0 has its match. The plain button's own a makes no link.
    toggle.on.clicks = {command("a"), command("b"), command("a", true), command("lonely")};
    toggle.off.clicks = {command("b"), command("a", true), command("a"), command("a")};
    w.zones = {plain, toggle};
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, w, false, false);
    const auto& links = e.clickSyncLinks;
    ASSERT_EQ(links.size(), 3u) << "opening builds the links";
    const int expected[3][2] = {{0, 2}, {1, 0}, {2, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(links[static_cast<std::size_t>(i)].zone, 1);
        EXPECT_EQ(links[static_cast<std::size_t>(i)].onIndex, expected[i][0]);
        EXPECT_EQ(links[static_cast<std::size_t>(i)].offIndex, expected[i][1]);
    }
    // A save empties the remembered answers and rebuilds the links from the saved window.
    e.clickSyncChoices.push_back({1, true, 0, 1, 2});
    // The list entry made from w still has its OFF bindings, so empty links afterwards show that
    // they were rebuilt from the edited window and not from the old entry.
    e.workingWindow.zones[1].off.clicks.clear();
    std::vector<KivaUiWindowDefinition> windows = {w};
    ASSERT_TRUE(save(e, windows, 0, false).ok);
    EXPECT_TRUE(e.clickSyncChoices.empty());
    EXPECT_TRUE(e.clickSyncLinks.empty());
}

}  // namespace
