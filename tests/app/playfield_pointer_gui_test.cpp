// Presses, moves and releases on the game screen through the client's own
// event routing: item drags between the bag, the bench and the stack split,
// signs, a pending forge, map exits and their refusals.
#include "base/localisation.hpp"
#include "app/event_routing.hpp"
#include "app/game_screen_links.hpp"
#include "game/core/bag_refresh.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/stack_split.hpp"

#include "online_app_fixture.hpp"

#include <SFML/Window/Event.hpp>

using namespace tavri::test;

namespace {

// Screen points: the bag grid's cells are 60 x 50 from (100, 100); the bench
// entries 60 x 60 from (600, 100). The player stands on (86, 63) in the
// middle of the 1600 x 900 screen, so a cell's centre is (x - 86) * 20 + 800 across.
sf::Vector2i bagCell(int slot) { return {100 + (slot % 6) * 60 + 30, 100 + (slot / 6) * 50 + 25}; }
// The bench is a single row, so y stays at 130 and only x varies; entry 1 is centred on (690,
// 130).
sf::Vector2i benchEntry(int entry) { return {600 + entry * 60 + 30, 130}; }
// Each cell is 20 pixels wide and high: cell (88, 61) lies at (840, 410), and (120, 63) at (1480,
// 450), still on the 1600 pixel wide screen.
sf::Vector2i mapCell(int x, int y) { return {(x - 86) * 20 + 800, (y - 63) * 20 + 450}; }

// Lays out three known windows over the game screen and feeds SFML events through
// translateSfmlEvent and routeWindowEvent, so the tests exercise the real routing and then read
// its state from app->routing, the bag and the lines the peer received.
struct PointerFixture : OnlineAppFixture {
    KivaUiModifiers modifiers;

    void SetUp() override {
        OnlineAppFixture::SetUp();
        app->inGame = true;
        openScreenWindow();
        KivaUiRuntime& rt = app->runtime;
        // The lambda reads the fixture's member on each call, so a test can set modifiers.shift
        // between two presses and the next one sees it.
        rt.input.modifierKeys = [this] { return modifiers; };
        rt.profile.windows = {window("bag", KivaUiZoneKind::inventory_full, 100, 100, 360, 250),
                              window("bench", KivaUiZoneKind::item_creation_bench, 600, 100, 180, 60),
                              window("split", KivaUiZoneKind::button, 1000, 100, 200, 100)};
        // This relies on the split window being third in the list above; reordering that list
        // would mark another window as the stack split.
        rt.profile.windows[2].type = KivaUiWindowType::item_stack_split;
        rebuildRuntimeWindows(rt);
        resetWindowStates(rt, false);
        // Only the bag is placed here. Tests that use the bench place it themselves, and the split
        // window is left for a drop to open.
        place("bag", 100, 100, 360, 250);
        installGameScreenLinks(*app);
        app->game.world = &app->world;
        // A bag move that reaches the peer is answered with OK; whether one was sent at all is
        // checked with sawLinePrefix("MB").
        peer.setReply("MB", PeerReply::ofText("OK\r\n"));
    }
    // A window kept at a fixed place with one zone that fills it.
    static KivaUiWindowDefinition window(const char* name, KivaUiZoneKind kind, float x, float y, float w, float h) {
        KivaUiWindowDefinition d;
        d.placement = KivaUiWindowPlacement::fixed;
        d.fixed_x = x;
        d.fixed_y = y;
        d.system_name = name;
        d.width = w;
        d.height = h;
        d.game_access = true;
        KivaUiZoneDefinition z;
        z.system_name = std::string(name) + "_zone";
        z.kind = kind;
        z.w = w;
        z.h = h;
        d.zones.push_back(z);
        return d;
    }
    void place(const char* name, float x, float y, float w, float h) {
        setWindowVisible(app->runtime, name, true, false);
        app->runtime.windows.at(static_cast<std::size_t>(findWindowIndex(app->runtime, name))).rect = {x, y, w, h};
    }
    // An event that translateSfmlEvent declines is dropped here and never reaches the routing.
    void route(const sf::Event& e) {
        KivaInputEvent input;
        if (translateSfmlEvent(e, input)) routeWindowEvent(*app, input);
    }
    void button(sf::Event::EventType type, sf::Vector2i p, sf::Mouse::Button b = sf::Mouse::Left) {
        sf::Event e;
        e.type = type;
        e.mouseButton.button = b;
        e.mouseButton.x = p.x;
        e.mouseButton.y = p.y;
        route(e);
    }
    void moveTo(sf::Vector2i p) {
        sf::Event e;
        e.type = sf::Event::MouseMoved;
        e.mouseMove.x = p.x;
        e.mouseMove.y = p.y;
        route(e);
    }
    // The first move goes 10 pixels both ways, 200 square pixels, so it is past the lift distance
    // while still inside the source cell. The item is thus lifted even when the target is only 2
    // pixels from the start.
    void drag(sf::Vector2i from, sf::Vector2i to) {
        button(sf::Event::MouseButtonPressed, from);
        moveTo({from.x + 10, from.y + 10});
        moveTo(to);
        button(sf::Event::MouseButtonReleased, to);
    }
    KivaItemInstance& bag(int slot) { return app->playerItems.bag.at(static_cast<std::size_t>(slot)); }
    void putItem(int slot, int index, int count) {
        // Starting from a fresh instance keeps fields of an earlier item in the slot from leaking
        // into the new one.
        bag(slot) = KivaItemInstance{};
        bag(slot).StdIdx = index;
        bag(slot).Count = count;
        bag(slot).CountMax = 20;
    }
    // rfind with position 0 can match only at the start of a line, so a prefix found further along
    // does not count.
    bool sawLinePrefix(const std::string& prefix) const {
        const auto lines = peer.lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
};

TEST_F(PointerFixture, APressReleasedWithinFivePixelsLiftsNothingAndAFurtherMoveDoes) {
    putItem(0, 5, 1);
    button(sf::Event::MouseButtonPressed, bagCell(0));
    moveTo({bagCell(0).x + 3, bagCell(0).y + 3});  // 18 square pixels away
    EXPECT_FALSE(app->routing.drag.dragging);
    button(sf::Event::MouseButtonReleased, {bagCell(0).x + 3, bagCell(0).y + 3});
    EXPECT_FALSE(app->routing.drag.candidateArmed);
    EXPECT_EQ(bag(0).StdIdx, 5);

    button(sf::Event::MouseButtonPressed, bagCell(0));
    // Five pixels straight across is 25 square pixels, and that already lifts; together with the
    // 18 above it pins the threshold between the two.
    moveTo({bagCell(0).x + 5, bagCell(0).y});
    EXPECT_TRUE(app->routing.drag.dragging);
    EXPECT_EQ(bag(0).StdIdx, 0);  // lifted off its slot
    EXPECT_EQ(app->routing.drag.item.StdIdx, 5);
    // The point is outside the bag's rectangle, which ends at (460, 350), so no slot can take the
    // item and it returns to slot 0.
    button(sf::Event::MouseButtonReleased, {1500, 850});  // on the playfield: back home
    EXPECT_FALSE(app->routing.drag.dragging);
    EXPECT_EQ(bag(0).StdIdx, 5);
    EXPECT_EQ(app->routing.drag.sourceSlot, -1);
}

TEST_F(PointerFixture, DropsOnTheBagSendNothingSplitAStackOrMoveASingleItem) {
    putItem(0, 5, 1);
    drag(bagCell(0), {bagCell(0).x + 2, bagCell(0).y});  // its own slot
    EXPECT_EQ(bag(0).StdIdx, 5);
    EXPECT_FALSE(sawLinePrefix("MB"));

    putItem(2, 13, 5);
    // Five units dropped on an empty slot open the split and record both slots, where the single
    // item further down moves at once.
    drag(bagCell(2), bagCell(3));
    EXPECT_TRUE(isWindowOpen(app->runtime, "split"));
    EXPECT_TRUE(stackSplitState().active);
    EXPECT_EQ(stackSplitState().fromSlot, 2);
    EXPECT_EQ(stackSplitState().toSlot, 3);
    EXPECT_EQ(bag(2).Count, 5);  // nothing moves before the split is confirmed
    EXPECT_FALSE(sawLinePrefix("MB"));
    // The split state is reached through a free function and not through the app, so it is cleared
    // by hand before the next drag.
    resetStackSplit(stackSplitState());

    // Slot 7 is the second cell of the second row, centred on (190, 175).
    drag(bagCell(0), bagCell(7));
    ASSERT_TRUE(sawLinePrefix("MB00:7:1"));  // the container digit leads the source slot
    EXPECT_EQ(bag(7).StdIdx, 5);
    EXPECT_EQ(bag(0).StdIdx, 0);
}

TEST_F(PointerFixture, AUnitGoesToTheBenchAndBackOntoItsStack) {
    place("bench", 600, 100, 180, 60);
    putItem(4, 9, 3);
    // One unit leaves the stack, 3 to 2, and the bench entry remembers slot 4 as its origin.
    drag(bagCell(4), benchEntry(1));
    EXPECT_EQ(bag(4).Count, 2);
    EXPECT_EQ(app->routing.drag.bench[1].itemIndex, 9);
    EXPECT_EQ(app->routing.drag.bench[1].originSlot, 4);

    // The drop is over empty slot 11, yet the unit rejoins its origin slot 4, which is back at 3.
    // Neither drag sends an MB line.
    drag(benchEntry(1), bagCell(11));
    EXPECT_EQ(bag(4).Count, 3);
    EXPECT_EQ(bag(11).StdIdx, 0);
    EXPECT_EQ(app->routing.drag.bench[1].itemIndex, 0);
    EXPECT_FALSE(sawLinePrefix("MB"));
}

TEST_F(PointerFixture, ABenchEntryEmptiedAfterItsPressLiftsNothing) {
    place("bench", 600, 100, 180, 60);
    putItem(4, 9, 3);
    drag(bagCell(4), benchEntry(1));
    ASSERT_EQ(app->routing.drag.bench[1].itemIndex, 9);

    // The press only arms a candidate; the lift is decided on a later move, which leaves room for
    // the bag to change in between.
    button(sf::Event::MouseButtonPressed, benchEntry(1));
    ASSERT_TRUE(app->routing.drag.candidateArmed);
    // A fresh bag shows another item in the unit's slot: the bench entry empties.
    putItem(4, 11, 1);
    // Entry 1 holds item 9 from slot 4, but that slot now holds item 11, so matching the bench
    // against the bag empties the entry.
    reapplyItemBench(app->routing.drag, app->playerItems);
    ASSERT_EQ(app->routing.drag.bench[1].itemIndex, 0);
    // This move is long enough to lift, so the candidate is given up because its entry is empty,
    // not because the distance is short.
    moveTo({benchEntry(1).x + 10, benchEntry(1).y + 10});
    EXPECT_FALSE(app->routing.drag.dragging);
    EXPECT_FALSE(app->routing.drag.candidateArmed);
    moveTo(bagCell(11));
    button(sf::Event::MouseButtonReleased, bagCell(11));
    // Comparing with a default instance shows that no trace of the old unit was dropped into slot
    // 11.
    EXPECT_TRUE(itemInstancesShowSame(bag(11), KivaItemInstance{}));
    EXPECT_EQ(bag(4).StdIdx, 11);
    EXPECT_EQ(bag(4).Count, 1);
}

TEST_F(PointerFixture, ASignOpensOnAPlainPressAndShiftRunsTheGestureInstead) {
    button(sf::Event::MouseButtonPressed, mapCell(88, 61));
    EXPECT_TRUE(app->routing.pressUsed);
    EXPECT_FALSE(app->routing.holdWalk);
    button(sf::Event::MouseButtonReleased, mapCell(88, 61));
    EXPECT_FALSE(app->routing.pressUsed);

    modifiers.shift = true;
    button(sf::Event::MouseButtonPressed, mapCell(88, 61));
    EXPECT_FALSE(app->routing.pressUsed);
    EXPECT_TRUE(app->routing.holdWalk);  // the default left-press binding walks
}

TEST_F(PointerFixture, ARightPressCancelsAPendingForgeAndWalksNowhere) {
    // The pending slot is set directly, without going through a forge; -1 is the value for none
    // pending.
    app->routing.drag.pendingForgeSlot = 4;
    button(sf::Event::MouseButtonPressed, mapCell(90, 63), sf::Mouse::Right);
    EXPECT_EQ(app->routing.drag.pendingForgeSlot, -1);
    EXPECT_FALSE(app->routing.holdWalk);
    // Three frames of a sixtieth of a second give a walk the chance to start before its absence is
    // checked.
    for (int i = 0; i < 3; ++i) stepWorld(*app, 1.f / 60.f);
    EXPECT_EQ(app->world.walk.walkToX, 86);
    EXPECT_FALSE(app->world.walk.moving);
    EXPECT_FALSE(sawLinePrefix("D"));
}

TEST_F(PointerFixture, MapExitRefusalsShowTheirNoticeAndAnAcceptedExitMovesThePlayer) {
    // The third text is English in the code and Russian in the language
    // file, so it is whichever the loaded tables give.
    const struct {
        const char* reply;
        std::string notice;
    } cases[] = {{"-ERR1", "Нельзя далеко"},
                 {"-ERR2", "Портал закрыт"},
                 {"-ERR3", tr("game.msg.exit_kill_all", "Kill 'em all")},
                 {"-ERR7", "Ошибка портала"}};
    for (const auto& c : cases) {
        // The reply is set before the press because the press itself sends the request and handles
        // the answer.
        peer.setReply("SM", PeerReply::ofText(std::string(c.reply) + "\r\n"));
        button(sf::Event::MouseButtonPressed, mapCell(120, 63));
        button(sf::Event::MouseButtonReleased, mapCell(120, 63));
        EXPECT_EQ(app->notice, c.notice) << c.reply;
        EXPECT_EQ(app->world.walk.tileX, 86) << c.reply;
    }
    // The peer keeps its received lines, so one check after the loop shows that the request named
    // the pressed cell.
    ASSERT_TRUE(sawLinePrefix("SM120:63"));

    // The accepted reply names 90:64 while the press is on 120:63, so the checks below prove that
    // the player goes where the server says. No world step runs in between.
    peer.setReply("SM", PeerReply::ofText("90:64:\r\n"));
    button(sf::Event::MouseButtonPressed, mapCell(120, 63));
    EXPECT_EQ(app->world.walk.tileX, 90);
    EXPECT_EQ(app->world.walk.tileY, 64);
    // The tile held as the server's must move along with the player's own.
    EXPECT_EQ(app->world.walk.serverTileX, 90);
}

}  // namespace
