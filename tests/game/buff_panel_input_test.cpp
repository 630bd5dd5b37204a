// The buff panel's input in the layout edit mode: moves kept in view, resizes
// by whole cells, the menu and its choices, and no input outside the mode.
#include "game/spells/buff_panel_draw.hpp"
#include "game/spells/buff_panel_input.hpp"
#include "platform/input_event.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Builds a pointer event with whole-pixel coordinates. The button defaults to the left one, so
// right-button presses and releases must name theirs, and the wheel and move events carry a left
// button that means nothing.
KivaInputEvent mouse(KivaInputKind kind, int x, int y, int button = sf::Mouse::Left) {
    KivaInputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

// Builds a key press that leaves the pointer fields at their defaults, so a key is not aimed at
// any spot on the panel.
KivaInputEvent key(int code) {
    KivaInputEvent e;
    e.kind = KivaInputKind::KeyPressed;
    e.key = code;
    return e;
}

// One panel in edit mode at (100, 100) in a 1600 x 900 view, with counters in place of the real
// callbacks. A test changes the public fields first and then sends events, and since the state
// stays in the struct, a press, move and release work as one gesture.
struct Panel {
    KivaBuffPanelState state;
    KivaBuffPanelOptions options;
    // Ten entries fill the ten cells of the panel. Only entry 0 gets a buff in the constructor;
    // the others stay at their defaults and count as empty cells.
    std::vector<KivaBuffEntry> buffs = std::vector<KivaBuffEntry>(10);
    int changed = 0;
    std::vector<int> opened;
    int finished = 0;
    float viewWidth = 1600.f, viewHeight = 900.f;

    Panel() {
        options.edit = true;
        options.x = 100.f;
        options.y = 100.f;
        buffs[0] = {315, 50, 60};
    }
    // Passes the event's own coordinates as the pointer position and returns whether the panel
    // took the event. The callbacks only record: changed counts finished moves and resizes, opened
    // keeps item ids in order, and finished counts the ends of editing.
    bool send(const KivaInputEvent& e) {
        return handleBuffPanelEvent(
            state, e, static_cast<float>(e.x), static_cast<float>(e.y), options, buffs, viewWidth, viewHeight,
            [this] { ++changed; }, [this](int item) { opened.push_back(item); }, [this] { ++finished; });
    }
    std::vector<std::string> menuLabels() const {
        std::vector<std::string> labels;
        for (const auto& item : state.menu.items) labels.push_back(item.label);
        return labels;
    }
};

}  // namespace

TEST(BuffPanelInput, OutsideEditModeNothingIsTaken) {
    Panel p;
    p.options.edit = false;
    EXPECT_FALSE(p.send(mouse(KivaInputKind::MouseButtonPressed, 120, 120)));
    EXPECT_FALSE(p.send(mouse(KivaInputKind::MouseButtonPressed, 120, 120, sf::Mouse::Right)));
    EXPECT_FALSE(p.send(key(sf::Keyboard::Escape)));
    EXPECT_FALSE(p.state.moving);
    EXPECT_FALSE(p.state.menu.open);
    // Back in edit mode but hidden, the panel must take no press either, so both flags are needed
    // for input.
    p.options.edit = true;
    p.options.visible = false;
    EXPECT_FALSE(p.send(mouse(KivaInputKind::MouseButtonPressed, 120, 120)));
}

TEST(BuffPanelInput, AMoveStopsAtTheViewEdgesAndStoresOnRelease) {
    struct Case {
        float viewWidth;
        int toX, toY;
        float x, y;
    };
    const Case cases[] = {
        {1600.f, 5000, 120, 1254.f, 110.f},  // 1600 - 346
        {1600.f, -400, -400, 0.f, 0.f},     {1600.f, 300, 200, 290.f, 190.f},
        {200.f, 5000, 120, 0.f, 110.f},   // narrower than the panel
        {0.f, 5000, 120, 4990.f, 110.f},  // no view: no clamp
    };
    for (const Case& c : cases) {
        Panel p;
        p.viewWidth = c.viewWidth;
        // The press lands 10 pixels inside the corner, and that offset is kept through the move: a
        // pointer at (300, 200) puts the panel at (290, 190).
        EXPECT_TRUE(p.send(mouse(KivaInputKind::MouseButtonPressed, 110, 110)));
        EXPECT_TRUE(p.state.moving);
        EXPECT_TRUE(p.send(mouse(KivaInputKind::MouseMoved, c.toX, c.toY)));
        EXPECT_FLOAT_EQ(p.options.x, c.x) << c.viewWidth << " " << c.toX;
        EXPECT_FLOAT_EQ(p.options.y, c.y) << c.viewWidth << " " << c.toX;
        // Options already follow the pointer during the drag, but the change is reported only on
        // release, so one drag gives one report.
        EXPECT_EQ(p.changed, 0);
        // Releasing another button neither ends the drag nor is taken; the left release after it
        // still finds the move going on.
        EXPECT_FALSE(p.send(mouse(KivaInputKind::MouseButtonReleased, c.toX, c.toY, sf::Mouse::Right)));
        EXPECT_TRUE(p.send(mouse(KivaInputKind::MouseButtonReleased, c.toX, c.toY)));
        EXPECT_FALSE(p.state.moving);
        EXPECT_EQ(p.changed, 1);
    }
}

TEST(BuffPanelInput, EdgeDragsResizeByWholeCells) {
    // The panel is 10 x 1 at (100, 100): 346 x 40, right edge 446, bottom 140.
    struct Case {
        int pressX, pressY, toX, toY;
        int cols, rows;
        float x, y;
    };
    // A cell adds 34 pixels and the frame 6, so 11 columns are 380 wide. Part of a cell counts as
    // a whole one: 62 pixels down add 2 rows, and 72 pixels up add 3. A left drag keeps the right
    // edge: 66 + 380 = 446. In the capped case 26 rows are 890 high, so y moves from 100 up to 10
    // to fit 900. In the corner case 4 rows would put y at -2, which becomes 0.
    const Case cases[] = {
        {102, 120, 68, 120, 11, 1, 66.f, 100.f},        // left edge outwards
        {102, 120, 136, 120, 9, 1, 134.f, 100.f},       // left edge inwards
        {444, 120, 470, 120, 11, 1, 100.f, 100.f},      // right edge
        {444, 120, -5000, 120, 1, 1, 100.f, 100.f},     // never below one cell
        {300, 138, 300, 200, 10, 3, 100.f, 100.f},      // bottom edge
        {444, 138, 99999, 99999, 32, 26, 100.f, 10.f},  // capped at 32 and by the view
        {102, 102, 68, 30, 11, 4, 66.f, 0.f},           // top-left corner, kept in view
    };
    for (const Case& c : cases) {
        Panel p;
        EXPECT_TRUE(p.send(mouse(KivaInputKind::MouseButtonPressed, c.pressX, c.pressY)));
        EXPECT_TRUE(p.state.resizing) << c.pressX << "," << c.pressY;
        EXPECT_TRUE(p.send(mouse(KivaInputKind::MouseMoved, c.toX, c.toY)));
        EXPECT_EQ(p.options.cols, c.cols) << c.toX << "," << c.toY;
        EXPECT_EQ(p.options.rows, c.rows) << c.toX << "," << c.toY;
        EXPECT_FLOAT_EQ(p.options.x, c.x) << c.toX << "," << c.toY;
        EXPECT_FLOAT_EQ(p.options.y, c.y) << c.toX << "," << c.toY;
        // Checks the rectangle computed from the stored options, so the clamped position and the
        // cell counts must agree with each other.
        const sf::FloatRect r = buffPanelRect(p.options);
        EXPECT_LE(r.left + r.width, p.viewWidth);
        EXPECT_LE(r.top + r.height, p.viewHeight);
        EXPECT_TRUE(p.send(mouse(KivaInputKind::MouseButtonReleased, c.toX, c.toY)));
        EXPECT_EQ(p.changed, 1);
        // The release must also clear the edge code, or the next gesture would start with an old
        // edge.
        EXPECT_EQ(p.state.resizeEdge, 0);
    }
}

TEST(BuffPanelInput, TheMenuOffersOpenItemOnlyOnABuffWithTheOptionOn) {
    struct Case {
        int x;
        bool rmbMenu;
        std::vector<std::string> labels;
    };
    // Cells start at 104 and repeat every 34 pixels. So 110 is in cell 0, which holds the buff,
    // 150 in cell 1, and 441 in cell 9, which starts at 410.
    const Case cases[] = {
        {110, true, {"Open item", "Finish editing"}},
        {150, true, {"Finish editing"}},   // cell 1 is empty
        {110, false, {"Finish editing"}},  // the option is off
        {441, true, {"Finish editing"}},   // the last cell, empty
    };
    for (const Case& c : cases) {
        Panel p;
        p.options.rmbMenu = c.rmbMenu;
        EXPECT_TRUE(p.send(mouse(KivaInputKind::MouseButtonPressed, c.x, 115, sf::Mouse::Right)));
        EXPECT_TRUE(p.state.menu.open);
        EXPECT_EQ(p.menuLabels(), c.labels) << c.x;
    }
}

TEST(BuffPanelInput, MenuChoicesRunOnceAndCloseTheMenu) {
    Panel p;
    EXPECT_TRUE(p.send(mouse(KivaInputKind::MouseButtonPressed, 110, 115, sf::Mouse::Right)));
    // The cell under the press is remembered with the menu, because the choice made later carries
    // only a row number.
    EXPECT_EQ(p.state.menuCell, 0);

    // Chosen through the popup list: run by the next event the panel gets.
    KivaUiTransientList list;
    // The list entry works on the panel's own state: events sent to it below change p.state. The
    // panel must therefore outlive the list.
    addBuffPanelMenuTransient(p.state, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, "buff_panel.context_menu");
    EXPECT_EQ(list[0].layer, "hud");
    EXPECT_EQ(list[0].owner, "buff");
    const sf::FloatRect bounds = popupMenuBounds(p.state.menu);
    const int rowX = static_cast<int>(bounds.left + 10.f);
    // Walks down pixel by pixel until the hit test reports row 0, so the test needs no knowledge
    // of the menu's padding or row height. The lower bound ends the loop if no such row is found.
    int rowY = static_cast<int>(bounds.top);
    while (rowY < bounds.top + bounds.height && popupMenuRowAt(p.state.menu, float(rowX), float(rowY)) != 0) ++rowY;
    (void)list[0].handleEvent(mouse(KivaInputKind::MouseMoved, rowX, rowY), {float(rowX), float(rowY)});
    (void)list[0].handleEvent(mouse(KivaInputKind::MouseButtonPressed, rowX, rowY), {float(rowX), float(rowY)});
    (void)list[0].handleEvent(mouse(KivaInputKind::MouseButtonReleased, rowX, rowY), {float(rowX), float(rowY)});
    // The popup only notes the chosen row, here 0 for Open item. No callback has run yet, since
    // the popup handler is not given any.
    EXPECT_EQ(p.state.pendingMenuChoice, 0);
    list[0].close();  // the popup list drops the closed menu
    // Closing must keep the cell, because the pending choice still needs it to find the buff.
    EXPECT_EQ(p.state.menuCell, 0);
    // The move is far outside the panel, yet it is taken because it runs the pending choice. The
    // choice and the cell both go back to -1, so the same move sent again is not taken and opens
    // nothing more.
    EXPECT_TRUE(p.send(mouse(KivaInputKind::MouseMoved, 900, 900)));
    EXPECT_EQ(p.opened, std::vector<int>{315});
    EXPECT_EQ(p.state.pendingMenuChoice, -1);
    EXPECT_EQ(p.state.menuCell, -1);
    EXPECT_FALSE(p.send(mouse(KivaInputKind::MouseMoved, 900, 900)));
    EXPECT_EQ(p.opened.size(), 1u);

    // Escape closes the open menu; with the menu closed it is still taken.
    EXPECT_TRUE(p.send(mouse(KivaInputKind::MouseButtonPressed, 150, 115, sf::Mouse::Right)));
    EXPECT_TRUE(p.send(key(sf::Keyboard::Escape)));
    EXPECT_FALSE(p.state.menu.open);
    // Escape is swallowed in edit mode even with no menu to close, and it does not finish the
    // editing.
    EXPECT_TRUE(p.send(key(sf::Keyboard::Escape)));
    EXPECT_EQ(p.finished, 0);

    // A stale cell (the list shrank) opens nothing; Finish editing runs.
    EXPECT_TRUE(p.send(mouse(KivaInputKind::MouseButtonPressed, 110, 115, sf::Mouse::Right)));
    p.buffs.clear();
    // Sets row 0 directly, as the popup would. The remembered cell 0 now lies past the end of the
    // emptied list, so the choice is used up without an item being opened.
    p.state.pendingMenuChoice = 0;
    EXPECT_TRUE(p.send(mouse(KivaInputKind::MouseMoved, 900, 900)));
    EXPECT_EQ(p.opened.size(), 1u);
    // Finish editing does not depend on the cell, so even a cell far outside the list must not
    // stop it.
    p.state.menuCell = 57;
    p.state.pendingMenuChoice = 1;
    EXPECT_TRUE(p.send(mouse(KivaInputKind::MouseMoved, 900, 900)));
    EXPECT_EQ(p.finished, 1);
}

TEST(BuffPanelInput, KeysAndWheelOverThePanelAreTakenInEditMode) {
    Panel p;
    KivaInputEvent wheel = mouse(KivaInputKind::MouseWheel, 120, 120);
    EXPECT_TRUE(p.send(wheel));
    // The same wheel event moved off the panel is left for whatever lies below. Edit mode takes
    // pointer input only over the panel, unless a gesture or a menu is under way.
    wheel.x = 900;
    EXPECT_FALSE(p.send(wheel));
    EXPECT_FALSE(p.send(mouse(KivaInputKind::MouseButtonPressed, 900, 900)));
    EXPECT_FALSE(p.send(mouse(KivaInputKind::MouseMoved, 900, 900)));
}

TEST(BuffPanelInput, ResizeEdgesOnlyWhileEdited) {
    Panel p;
    // The codes seen here are 1 for the left edge, 8 for the bottom-right corner and 0 for the
    // inside. At (445, 139) the pointer is within a pixel of both the right edge 446 and the
    // bottom 140, and the corner wins over either edge.
    EXPECT_EQ(buffPanelResizeEdgeAt(p.state, 101.f, 120.f, p.options), 1);
    EXPECT_EQ(buffPanelResizeEdgeAt(p.state, 445.f, 139.f, p.options), 8);
    EXPECT_EQ(buffPanelResizeEdgeAt(p.state, 200.f, 120.f, p.options), 0);
    p.options.edit = false;
    EXPECT_EQ(buffPanelResizeEdgeAt(p.state, 101.f, 120.f, p.options), 0);
}

TEST(BuffPanelInput, TimerTextsAndCells) {
    EXPECT_EQ(buffTimerText(59), "59s");
    EXPECT_EQ(buffTimerText(60), "1m");
    // Minutes are cut, not rounded, and there is no larger unit: the greatest int gives 2147483647
    // / 60 = 35791394 minutes. Negative times read as zero.
    EXPECT_EQ(buffTimerText(119), "1m");
    EXPECT_EQ(buffTimerText(0), "0s");
    EXPECT_EQ(buffTimerText(-5), "0s");
    EXPECT_EQ(buffTimerText(std::numeric_limits<int>::max()), "35791394m");

    KivaBuffPanelOptions o;
    o.cols = 4;
    o.rows = 4;
    EXPECT_EQ(buffPanelCellAt(o, 12.f, 12.f), 0);
    // Cells are numbered row by row: column 3 of row 1 in a panel 4 wide is 1 * 4 + 3 = 7.
    EXPECT_EQ(buffPanelCellAt(o, 12.f + 34.f * 3, 12.f + 34.f), 7);
    EXPECT_EQ(buffPanelCellAt(o, 12.f + 32.5f, 12.f), -1);  // the gap
    EXPECT_EQ(buffPanelCellAt(o, 5.f, 5.f), -1);            // the padding
    // Counts below one are treated as one, so the panel still has cell 0, while 46, one step of 34
    // to the right, is already outside.
    o.cols = -3;
    o.rows = 0;
    EXPECT_EQ(buffPanelCellAt(o, 12.f, 12.f), 0);
    EXPECT_EQ(buffPanelCellAt(o, 46.f, 12.f), -1);
}
