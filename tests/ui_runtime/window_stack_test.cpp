/*
 * Opens, closes, resets and refocuses windows on a runtime and checks the open flags, stacking
 * heights, copies and focus that result. Most tests load one shared profile, in which each window
 * carries the traits that one rule depends on. Focus is held either as a window index or as a copy
 * id, with -1 and 0 standing for none, so tests often check both. Hooks and the command dispatcher
 * are replaced by lambdas or a fixture double to watch or refuse an action.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime_fixture.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/user_action.hpp"

using namespace tavri::test;

namespace {
// Windows a and b are plain ones that differ in order; the others each add the settings for a
// special case. Changing a trait here affects every test that loads this profile.
KivaUiProfile stackProfile() {
    KivaUiProfile p;
    auto a = window("a");
    a.order = 1;
    auto b = window("b");
    b.order = 2;
    auto copies = window("copies", 100, 50);
    // With this policy an open adds an entry to windowCopies and leaves the window's own open flag
    // false.
    copies.reopen = KivaUiReopenPolicy::copy;
    copies.placement = KivaUiWindowPlacement::near_invoke;
    auto viewer = window("viewer", 100, 50, KivaUiWindowType::item_viewer);
    viewer.reopen = KivaUiReopenPolicy::copy;
    auto pop1 = window("pop1");
    pop1.popup = true;
    auto pop2 = window("pop2");
    pop2.popup = true;
    pop2.reopen = KivaUiReopenPolicy::copy;
    auto dflt = window("hud");
    dflt.interface_default = true;
    auto archived = window("gone");
    archived.archived = true;
    // Both archived and a default, so that a reset can be seen to leave it closed.
    archived.interface_default = true;
    auto modal = window("modal");
    modal.modal = true;
    auto guarded = window("guarded");
    guarded.server_command = "game:open_guarded";
    // The order of this list sets the window indexes, from a at 0 to guarded at 9. Pointers let
    // the loop copy each definition just once, into the profile.
    for (auto* w : {&a, &b, &copies, &viewer, &pop1, &pop2, &dflt, &archived, &modal, &guarded})
        p.windows.push_back(*w);
    return p;
}

// Only the index is set. The viewer test treats index 0 as no item.
KivaItemInstance item(int index) {
    KivaItemInstance i;
    i.StdIdx = index;
    return i;
}
}  // namespace

// No profile is loaded, so each query has to cope with empty window lists.
TEST(UiRuntimeRegistry, FreshRuntimeAnswersEmpty) {
    KivaUiRuntime rt;
    EXPECT_FALSE(isWindowOpen(rt, "x"));
    EXPECT_FALSE(isModalWindowOpen(rt));
    EXPECT_EQ(activeModalWindowIndex(rt), -1);
    EXPECT_TRUE(isOwnInventoryUsable(rt));
    EXPECT_FALSE(focusedWindowName(rt).has_value());
    EXPECT_EQ(findWindowIndex(rt, "x"), -1);
    for (std::uint8_t c = 0; c < 7; ++c) EXPECT_EQ(revisionCounter(rt, c), 0u);
    EXPECT_EQ(currentCommandSource(rt), nullptr);
}

// Both windows 0 and 2 are called same, and the lookup gives 2. The two ways of marking a change
// add to the same counter and to the total, and an index as high as 200 reads as 0.
TEST(UiRuntimeRegistry, LaterDuplicateNameWinsAndRevisionsCount) {
    Fixture f;
    KivaUiProfile p;
    p.windows = {window("same"), window("other"), window("same")};
    f.load(p);
    EXPECT_EQ(f.index("same"), 2);
    markUiChanged(*f.rt, 3);
    bumpRevision(*f.rt, 3);
    EXPECT_EQ(revisionCounter(*f.rt, 3), 2u);
    EXPECT_EQ(f.rt->revision.total, 2u);
    EXPECT_EQ(revisionCounter(*f.rt, 200), 0u);
}

// A take clears the request flag even when it fails for want of a name. The window name outlives
// that failed take, which is why the second request sets only the zone name and still succeeds.
TEST(UiRuntimeRegistry, PendingZoneRequestNeedsBothNames) {
    KivaUiRuntime rt;
    std::string w, z;
    EXPECT_FALSE(takePendingZoneRequest(rt, w, z));
    rt.pendingZoneRequest = true;
    rt.pendingZoneWindow = "win";
    EXPECT_FALSE(takePendingZoneRequest(rt, w, z));
    EXPECT_FALSE(rt.pendingZoneRequest);
    rt.pendingZoneRequest = true;
    rt.pendingZoneName = "zone";
    EXPECT_TRUE(takePendingZoneRequest(rt, w, z));
    EXPECT_EQ(w, "win");
    EXPECT_EQ(z, "zone");
}

TEST(UiRuntimeStack, ToggleWindowClosesThenReopensHigher) {
    Fixture f;
    f.load(stackProfile());
    ASSERT_TRUE(f.open("a"));
    const int z1 = f.win("a").z;
    EXPECT_TRUE(f.win("a").open);
    EXPECT_EQ(f.rt->focusedWindow, f.index("a"));
    ASSERT_TRUE(f.open("a"));
    EXPECT_FALSE(f.win("a").open);
    ASSERT_TRUE(f.open("a"));
    EXPECT_TRUE(f.win("a").open);
    // Reopening gives a new, strictly higher z, so the window does not return to its old place in
    // the stack.
    EXPECT_GT(f.win("a").z, z1);
}

TEST(UiRuntimeStack, CopiesUpToMaxCopiesEachFocusedAtThePointer) {
    Fixture f;
    f.load(stackProfile());
    f.rt->lastPointer = {1270.f, 710.f};  // bottom right: pushed back into the area
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(f.open("copies"));
        ASSERT_EQ(f.rt->windowCopies.size(), static_cast<std::size_t>(n + 1));
        EXPECT_EQ(f.rt->focusedCopyId, f.rt->windowCopies.back().id);
        // A focused copy and a focused window exclude each other, so the window index goes back to
        // -1.
        EXPECT_EQ(f.rt->focusedWindow, -1);
    }
    EXPECT_TRUE(f.open("copies"));  // the fourth does nothing
    EXPECT_EQ(f.rt->windowCopies.size(), 3u);
    EXPECT_FALSE(f.win("copies").open);
    const auto area = gameAreaRect(*f.rt);
    const auto& r = f.rt->windowCopies[0].rect;
    // The copy keeps its size and is shifted until its right and bottom edges meet those of the
    // game area.
    EXPECT_FLOAT_EQ(r.left + r.width, area.left + area.width);
    EXPECT_FLOAT_EQ(r.top + r.height, area.top + area.height);
    EXPECT_TRUE(isWindowOpen(*f.rt, "copies"));  // closed window, open copies
    // Ids are never reused.
    EXPECT_EQ(f.rt->windowCopies[0].id, 1u);
    EXPECT_EQ(f.rt->windowCopies[2].id, 3u);
}

// A viewer with no item, or with item 0, is refused with false. Asking again for item 5 answers
// true but adds no copy, so true does not mean that something new was opened.
TEST(UiRuntimeStack, ItemViewerCopyShowingTheSameItemIsNotOpenedTwice) {
    Fixture f;
    f.load(stackProfile());
    const int v = f.index("viewer");
    EXPECT_FALSE(openRuntimeWindow(*f.rt, v, std::nullopt, false, true));
    EXPECT_FALSE(openRuntimeWindow(*f.rt, v, item(0), false, true));
    EXPECT_TRUE(openRuntimeWindow(*f.rt, v, item(5), false, true));
    EXPECT_TRUE(openRuntimeWindow(*f.rt, v, item(5), false, true));
    EXPECT_EQ(f.rt->windowCopies.size(), 1u);
    EXPECT_TRUE(openRuntimeWindow(*f.rt, v, item(6), false, true));
    EXPECT_EQ(f.rt->windowCopies.size(), 2u);
}

TEST(UiRuntimeStack, PopupClosesOtherPopupsButNotTheirCopies) {
    Fixture f;
    f.load(stackProfile());
    ASSERT_TRUE(f.open("pop2"));  // a copy (reopen copy)
    ASSERT_EQ(f.rt->windowCopies.size(), 1u);
    ASSERT_TRUE(openRuntimeWindow(*f.rt, f.index("pop1"), std::nullopt, false, true));
    EXPECT_TRUE(f.win("pop1").open);
    EXPECT_EQ(f.rt->windowCopies.size(), 1u);
    // closePopupWindows takes the copies too and refocuses.
    f.rt->focusedCopyId = f.rt->windowCopies[0].id;
    // Focus is set on the copy by hand, so that the closing has a copy focus to clear.
    f.rt->focusedWindow = -1;
    closePopupWindows(*f.rt);
    EXPECT_TRUE(f.rt->windowCopies.empty());
    EXPECT_FALSE(f.win("pop1").open);
    EXPECT_EQ(f.rt->focusedCopyId, 0u);
}

// The opened hook runs only once the command is accepted, so the count stays 0 after the refusal
// and is 1 after the second try.
TEST(UiRuntimeStack, RefusedServerCommandKeepsTheWindowClosed) {
    Fixture f;
    f.load(stackProfile());
    int opened = 0;
    f.rt->windowOpenedHook = [&](const KivaUiWindowDefinition&) { ++opened; };
    f.dispatcher.answer = false;
    f.rt->commandDispatcher = f.dispatcher.fn();
    EXPECT_FALSE(f.open("guarded"));
    EXPECT_FALSE(f.win("guarded").open);
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(f.dispatcher.commands, std::vector<std::string>{"game:open_guarded"});
    f.dispatcher.answer = true;
    EXPECT_TRUE(f.open("guarded"));
    EXPECT_EQ(opened, 1);
}

// The reload happens in the middle of the open. A pointer or reference to the window taken before
// the command would then dangle, so the open has to find the window again afterwards.
TEST(UiRuntimeStack, HandlerThatReloadsTheProfileDuringOpenIsSurvived) {
    Fixture f;
    f.load(stackProfile());
    f.dispatcher.onCommand = [&](const std::string&) {
        f.load(stackProfile());  // the windows are rebuilt under the open
        return true;
    };
    f.rt->commandDispatcher = f.dispatcher.fn();
    EXPECT_TRUE(f.open("guarded"));
    EXPECT_TRUE(f.win("guarded").open);
}

TEST(UiRuntimeStack, SetWindowVisibleKeepsDefaultsAndMovesFocus) {
    Fixture f;
    f.load(stackProfile());
    EXPECT_TRUE(f.win("hud").open);
    // hud is an interface default, so the request to hide it is ignored.
    setWindowVisible(*f.rt, "hud", false, false);
    EXPECT_TRUE(f.win("hud").open);
    ASSERT_TRUE(f.open("a"));
    ASSERT_TRUE(f.open("b"));
    ASSERT_TRUE(f.open("copies"));
    // b is focused window; the copy is above it.
    bringWindowToFront(*f.rt, f.index("b"));
    f.rt->windowCopies[0].z = f.win("b").z;  // tie: the copy wins
    setWindowVisible(*f.rt, "b", false, false);
    EXPECT_EQ(f.rt->focusedCopyId, f.rt->windowCopies[0].id);
    // Without the copy the highest open ordinary window takes it.
    f.rt->windowCopies.clear();
    // Clearing the list by hand leaves the focus on a copy that is gone, so it has to be worked
    // out again. hud is open too, yet a is chosen.
    refreshFocus(*f.rt);
    EXPECT_EQ(f.rt->focusedWindow, f.index("a"));
}

TEST(UiRuntimeStack, RecorderGuardVetoesAClose) {
    Fixture f;
    f.load(stackProfile());
    ASSERT_TRUE(f.open("a"));
    // The guard is given the window's name, and false stops the change, so a stays open.
    f.rt->gameHooks.allowUserWindowSwitch = [](const std::string& n) { return n != "a"; };
    setWindowVisible(*f.rt, "a", false, false);
    EXPECT_TRUE(f.win("a").open);
}

// The user-action recorder hears of a window the user opened or shut, by a
// toggling press as by setWindowVisible, and of nothing code did.
TEST(UiRuntimeStack, WindowChangesInsideAUserActionReachTheRecorderOnceEach) {
    Fixture f;
    f.load(stackProfile());
    int depth = 0;
    std::vector<std::string> heard;
    // A depth counter stands in for the recorder's own state: a change counts as the user's while
    // the depth is above 0.
    f.rt->gameHooks.beginUserUiAction = [&depth] { ++depth; };
    f.rt->gameHooks.endUserUiAction = [&depth] { --depth; };
    f.rt->gameHooks.isUserUiAction = [&depth] { return depth > 0; };
    f.rt->gameHooks.recordUserWindowChange = [&heard](const std::string& name, bool open) {
        heard.push_back(name + (open ? "+" : "-"));
    };
    ASSERT_TRUE(f.open("a"));
    {
        // The action lasts as long as this object, so the opens before and after the block go
        // unheard.
        KivaUiUserAction user(*f.rt);
        ASSERT_TRUE(f.open("b"));
        ASSERT_TRUE(f.open("b"));
        ASSERT_TRUE(f.open("copies"));
        setWindowVisible(*f.rt, "a", false, false);
        // The window is already shut, so this second call changes nothing and adds no second a-.
        setWindowVisible(*f.rt, "a", false, false);
    }
    ASSERT_TRUE(f.open("b"));
    // The opened copy is missing from the list: only changes to a window's own open state are
    // heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"b+", "b-", "a-"}));
}

// After the reset hud is open while a and gone are closed. The copies are dropped, and nothing has
// the focus even though hud is open.
TEST(UiRuntimeStack, ResetOpensExactlyTheLiveDefaults) {
    Fixture f;
    f.load(stackProfile());
    ASSERT_TRUE(f.open("a"));
    ASSERT_TRUE(f.open("copies"));
    resetWindowStates(*f.rt, false);
    for (const auto& w : f.rt->windows)
        EXPECT_EQ(w.open, w.definition->interface_default && !w.definition->archived) << w.definition->system_name;
    EXPECT_TRUE(f.rt->windowCopies.empty());
    EXPECT_EQ(f.rt->focusedWindow, -1);
    EXPECT_EQ(f.rt->focusedCopyId, 0u);
}

TEST(UiRuntimeStack, ModalQueriesPreferTheFocusedModal) {
    Fixture f;
    auto p = stackProfile();
    auto m2 = window("modal2");
    m2.modal = true;
    p.windows.push_back(m2);
    f.load(p);
    ASSERT_TRUE(f.open("modal"));
    ASSERT_TRUE(f.open("modal2"));
    EXPECT_EQ(activeModalWindowIndex(*f.rt), f.index("modal2"));
    // Only the focus moves here and z stays as it was, so the answer must come from the focus and
    // not from the height.
    f.rt->focusedWindow = f.index("modal");  // focused, though lower
    EXPECT_EQ(activeModalWindowIndex(*f.rt), f.index("modal"));
    EXPECT_TRUE(isModalWindowOpen(*f.rt));
    // An open modal window blocks the inventory, which a fresh runtime reports as usable.
    EXPECT_FALSE(isOwnInventoryUsable(*f.rt));
}
