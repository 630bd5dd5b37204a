/*
 * Drives the popup menu through opening, activation and input events, and checks the state these
 * leave in the menu struct; nothing is drawn. One struct type serves both as the request and as
 * the live menu, so each test builds a request, opens a menu from it and then sends events with
 * the pointer position beside them. Rows are 22 px high, which is where the expected positions and
 * scroll offsets come from. Submenu closing depends on time, so the tests hold a fake clock and
 * step it by hand.
 */
#include "event_builders.hpp"
#include "widgets/popup_menu.hpp"

#include <gtest/gtest.h>

namespace {

// Children stay empty unless a test fills them in, so a plain item never opens a submenu.
KivaPopupMenuItem item(const std::string& label, int id, bool enabled = true) {
    KivaPopupMenuItem it;
    it.label = label;
    it.id = id;
    it.enabled = enabled;
    return it;
}

// The 800 by 600 area is what the edge tests place menus against. The narrower bounds stay off
// unless a test sets hasBounds.
KivaPopupMenu request(float x, float y, std::vector<KivaPopupMenuItem> items) {
    KivaPopupMenu r;
    r.x = x;
    r.y = y;
    r.areaWidth = 800;
    r.areaHeight = 600;
    r.items = std::move(items);
    return r;
}

// Opening with no items must leave the menu as it was: the earlier chosenId of 7 may not be reset
// on the way out.
TEST(PopupMenu, EmptyRequestKeepsMenuClosedAndChoice) {
    tavri::test::FakeTime time;
    KivaPopupMenu m;
    m.chosenId = 7;
    openPopupMenu(m, request(10, 10, {}));
    EXPECT_FALSE(m.open);
    EXPECT_EQ(m.chosenId, 7);
}

TEST(PopupMenu, TwentyRowsScrollTwelveShow) {
    tavri::test::FakeTime time;
    std::vector<KivaPopupMenuItem> items;
    for (int i = 0; i < 20; ++i) items.push_back(item("row", i));
    KivaPopupMenu m;
    openPopupMenu(m, request(10, 10, items));
    // Twelve rows of 22 px give 264; the other eight are reached by scrolling.
    EXPECT_FLOAT_EQ(m.panelRect.height, 264);
    // The pointer at (20, 20) lies inside the panel opened at (10, 10), and one wheel notch moves
    // one row.
    EXPECT_TRUE(handlePopupMenuEvent(m, tavri::test::wheel(-1), 20, 20));
    EXPECT_FLOAT_EQ(m.scroll.offset, 22);
    m.scroll.offset = 0;
    // With no row hovered, the first Down must land on row 0 rather than skip it.
    m.hoverIndex = -1;
    EXPECT_TRUE(handlePopupMenuEvent(m, tavri::test::keyPress(sf::Keyboard::Down), 0, 0));
    EXPECT_EQ(m.hoverIndex, 0);
    // Thirteen more presses go from row 0 to row 13. That row ends at 14 * 22 = 308, so the list
    // scrolls by 308 - 264 = 44, just enough to show it whole.
    for (int i = 0; i < 13; ++i) handlePopupMenuEvent(m, tavri::test::keyPress(sf::Keyboard::Down), 0, 0);
    EXPECT_EQ(m.hoverIndex, 13);
    EXPECT_FLOAT_EQ(m.scroll.offset, 14 * 22 - 264);
    KivaPopupMenu up;
    openPopupMenu(up, request(10, 10, items));
    // Up with nothing hovered starts from the end, so it lands on row 19.
    handlePopupMenuEvent(up, tavri::test::keyPress(sf::Keyboard::Up), 0, 0);
    EXPECT_EQ(up.hoverIndex, 19);
}

TEST(PopupMenu, PlacementAtEdges) {
    tavri::test::FakeTime time;
    KivaPopupMenu m;
    // Opened at x = 790 the panel would pass the area's right edge, so it is moved left until it
    // ends at 800.
    openPopupMenu(m, request(790, 10, {item("entry", 1)}));
    EXPECT_FLOAT_EQ(m.panelRect.left + m.panelRect.width, 800);
    // Three rows need 66 px, and 180 + 66 = 246 passes the bounds' lower edge at 200.
    KivaPopupMenu r = request(50, 180, {item("a", 1), item("b", 2), item("c", 3)});
    r.hasBounds = true;
    r.bounds = {0, 0, 400, 200};
    KivaPopupMenu b;
    openPopupMenu(b, r);
    EXPECT_FLOAT_EQ(b.panelRect.top, 180 - 66);  // opens upward from the point
}

TEST(PopupMenu, SubmenuPlacementOverlapsOnePixel) {
    tavri::test::FakeTime time;
    KivaPopupMenuItem parent = item("more", 1);
    parent.children = {item("child one", 10), item("child two", 11)};
    KivaPopupMenu m;
    openPopupMenu(m, request(100, 100, {item("first", 0), parent}));
    activatePopupMenuItem(m, 1);
    ASSERT_TRUE(m.submenu && m.submenu->open);
    // The submenu starts one pixel inside its parent, so a pointer crossing over finds no gap. Its
    // top lines up with the owner row, here row 1 at 100 + 22.
    EXPECT_FLOAT_EQ(m.submenu->panelRect.left, m.panelRect.left + m.panelRect.width - 1);
    EXPECT_FLOAT_EQ(m.submenu->panelRect.top, 100 + 22);

    KivaPopupMenu right;
    // Near the right edge the submenu goes to the left of its parent and keeps the same one-pixel
    // overlap. The check uses the panel's actual left edge, since the panel itself may have been
    // moved.
    openPopupMenu(right, request(760, 100, {item("first", 0), parent}));
    activatePopupMenuItem(right, 1);
    ASSERT_TRUE(right.submenu && right.submenu->open);
    EXPECT_FLOAT_EQ(right.submenu->panelRect.left + right.submenu->panelRect.width, right.panelRect.left + 1);
}

TEST(PopupMenu, SubmenuGraceAndCorridor) {
    tavri::test::FakeTime time;
    KivaPopupMenuItem parent = item("more", 1);
    parent.children = {item("child one", 10), item("child two", 11)};
    KivaPopupMenu m;
    openPopupMenu(m, request(100, 100, {item("first", 0), parent, item("third", 2)}));
    // The middle of row 1, which spans 122 to 144.
    const float rowY = 100 + 22 + 11;
    handlePopupMenuEvent(m, tavri::test::mouseMove(110, rowY), 110, rowY);
    ASSERT_TRUE(m.submenu && m.submenu->open);
    EXPECT_EQ(m.submenuOwner, 1);
    // Across the one-pixel seam into the submenu: stays open.
    const float subX = m.submenu->panelRect.left + 5;
    handlePopupMenuEvent(m, tavri::test::mouseMove(subX, rowY), subX, rowY);
    EXPECT_TRUE(m.submenu->open);
    // Leaving everything arms 2.5 s of grace.
    handlePopupMenuEvent(m, tavri::test::mouseMove(600, 500), 600, 500);
    EXPECT_TRUE(m.closeTimerArmed);
    time.advanceMs(2400);
    // A press outside while the timer runs is swallowed.
    EXPECT_TRUE(handlePopupMenuEvent(m, tavri::test::mousePress(600, 500), 600, 500));
    EXPECT_TRUE(m.open);
    // A move outside at 2400 ms must not start the timer again: the next one comes only 100 ms
    // later and expects the full 2500 ms to have passed.
    handlePopupMenuEvent(m, tavri::test::mouseMove(601, 500), 601, 500);
    EXPECT_TRUE(m.submenu && m.submenu->open);
    time.advanceMs(100);
    handlePopupMenuEvent(m, tavri::test::mouseMove(602, 500), 602, 500);
    EXPECT_FALSE(m.submenu && m.submenu->open);
    // Now a press outside closes the menu and is passed on.
    EXPECT_FALSE(handlePopupMenuEvent(m, tavri::test::mousePress(600, 500), 600, 500));
    EXPECT_FALSE(m.open);
}

TEST(PopupMenu, OtherRowSwitchesSubmenuAtOnce) {
    tavri::test::FakeTime time;
    KivaPopupMenuItem a = item("a", 1), b = item("b", 2);
    a.children = {item("a1", 10)};
    b.children = {item("b1", 20)};
    KivaPopupMenu m;
    openPopupMenu(m, request(100, 100, {a, b}));
    handlePopupMenuEvent(m, tavri::test::mouseMove(110, 111), 110, 111);
    EXPECT_EQ(m.submenuOwner, 0);
    // The clock has not moved since the first submenu opened. Grace covers leaving the menu, not a
    // move to another row that has children.
    handlePopupMenuEvent(m, tavri::test::mouseMove(110, 133), 110, 133);
    EXPECT_EQ(m.submenuOwner, 1);
    ASSERT_TRUE(m.submenu);
    EXPECT_EQ(m.submenu->items[0].label, "b1");
}

TEST(PopupMenu, ChoiceInSubmenuReportsOwnerRow) {
    tavri::test::FakeTime time;
    KivaPopupMenuItem parent = item("more", 1);
    parent.children = {item("child", 42)};
    KivaPopupMenu m;
    openPopupMenu(m, request(100, 100, {item("first", 0), parent}));
    activatePopupMenuItem(m, 1);
    const sf::FloatRect sub = m.submenu->panelRect;
    EXPECT_TRUE(handlePopupMenuEvent(m, tavri::test::mousePress(sub.left + 4, sub.top + 4), sub.left + 4, sub.top + 4));
    EXPECT_EQ(m.chosenId, 42);
    // The id comes from the child, but the index is that of the root row owning the submenu, not
    // the child's own index 0.
    EXPECT_EQ(m.chosenIndex, 1);
    EXPECT_FALSE(m.open);
}

TEST(PopupMenu, DisabledRowsHoverButDoNotChoose) {
    tavri::test::FakeTime time;
    KivaPopupMenu m;
    openPopupMenu(m, request(100, 100, {item("off", 5, false)}));
    handlePopupMenuEvent(m, tavri::test::keyPress(sf::Keyboard::Down), 0, 0);
    EXPECT_EQ(m.hoverIndex, 0);
    // Enter and a press on the row must both leave the menu open with chosenId at -1, the value
    // for no choice.
    handlePopupMenuEvent(m, tavri::test::keyPress(sf::Keyboard::Enter), 0, 0);
    handlePopupMenuEvent(m, tavri::test::mousePress(105, 105), 105, 105);
    EXPECT_EQ(m.chosenId, -1);
    EXPECT_TRUE(m.open);
}

TEST(PopupMenu, CopiesOwnTheirLabels) {
    tavri::test::FakeTime time;
    KivaPopupMenu m;
    {
        std::string label = "temporary label";
        openPopupMenu(m, request(0, 0, {item(label, 1)}));
        // Overwriting the source string would show up in the menu if the item still referred to
        // it.
        label.assign(100, 'x');
    }
    KivaPopupMenu copy = m;
    // Emptying the original proves that the copy holds its own items.
    m.items.clear();
    ASSERT_EQ(copy.items.size(), 1u);
    EXPECT_EQ(copy.items[0].label, "temporary label");
    EXPECT_FALSE(copy.submenu);
}

}  // namespace
