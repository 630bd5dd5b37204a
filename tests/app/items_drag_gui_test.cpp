// What a player sees of item commands in the running client: a bag item
// dragged onto the equipment window asks to be worn (DI); refused, it shows
// back in its cell with the cannot-do notice; one on the trade showcase lifts
// off nothing. A ground window that opens asks for its pile (VG) and shows
// the items the server named.
#include "ui/runtime/window_stack.hpp"
#include "world/open_container.hpp"

#include "items_fixture.hpp"

#include <SFML/Window/Event.hpp>

#include <array>

using namespace tavri::test;

namespace {

void moveTo(KivaApplication& app, sf::Vector2i p) {
    sf::Event e;
    e.type = sf::Event::MouseMoved;
    e.mouseMove.x = p.x;
    e.mouseMove.y = p.y;
    sendEvent(app, e);
}

// Pixels of a cell-sized box around `centre` that differ between two shots.
int differingPixels(const sf::Image& a, sf::Vector2i ca, const sf::Image& b, sf::Vector2i cb, int half) {
    int n = 0;
    for (int dy = -half; dy <= half; dy += 2)
        for (int dx = -half; dx <= half; dx += 2) {
            const sf::Color pa = a.getPixel(static_cast<unsigned>(ca.x + dx), static_cast<unsigned>(ca.y + dy));
            const sf::Color pb = b.getPixel(static_cast<unsigned>(cb.x + dx), static_cast<unsigned>(cb.y + dy));
            n += near(pa, pb, 8) ? 0 : 1;
        }
    return n;
}

// Centre of cell `slot` of a grid zone with `cols` x `rows` cells.
sf::Vector2i cellCentre(const KivaApplication& app, const char* window, const char* zone, int slot, int cols,
                        int rows) {
    const sf::FloatRect r = zoneRectOf(app, window, zone);
    const float w = r.width / static_cast<float>(cols), h = r.height / static_cast<float>(rows);
    return {static_cast<int>(r.left + w * static_cast<float>(slot % cols) + w / 2.f),
            static_cast<int>(r.top + h * static_cast<float>(slot / cols) + h / 2.f)};
}

TEST_F(ItemsApp, ARefusedEquipByDragSendsDiAndShowsTheItemBackInItsCell) {
    peer.setReply("DI", PeerReply::ofText("-ERR\r\n"));
    int wearable = 0;
    sf::Image before, after;
    sf::Vector2i cell0, cell1;
    std::size_t diBefore = 0;
    KivaItemInstance slotAfter;
    std::string notice;
    bool liftedDuringDrag = false;
    inGame(
        [&](KivaApplication& app) {
            wearable = wearableIndex(app);
            // The bag as the server holds it, for the refresh the bag window asks for.
            peer.setReply("VB", PeerReply::ofText(std::to_string(wearable) + "\r\n"));
            app.playerItems.bag[0] = item(wearable, 1);
            app.playerItems.bag[1] = KivaItemInstance{};
            setWindowVisible(app.runtime, "bag", true, false);
            setWindowVisible(app.runtime, "equip", true, false);
        },
        {[&](KivaApplication& app) {
             before = screenshot(app, "items_drag_before.png");
             cell0 = cellCentre(app, "bag", "bag_items", 0, 6, 5);
             cell1 = cellCentre(app, "bag", "bag_items", 1, 6, 5);
             const auto lines = peer.lines();
             diBefore = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "DI0\r\n"));
             pressAt(app, cell0.x, cell0.y, false);
             moveTo(app, {cell0.x + 10, cell0.y + 10});
             liftedDuringDrag = app.routing.drag.dragging && app.playerItems.bag[0].StdIdx == 0;
             const sf::Vector2i wear = centreOfZone(app, "equip", "wear_4");
             moveTo(app, wear);
             releaseAt(app, wear.x, wear.y);
             slotAfter = app.playerItems.bag[0];
             notice = lastNoticeOf(app);
             return true;
         },
         [&](KivaApplication& app) {
             after = screenshot(app, "items_drag_after.png");
             return true;
         }});
    ASSERT_GT(wearable, 0);
    EXPECT_TRUE(liftedDuringDrag);
    const auto lines = peer.lines();
    EXPECT_EQ(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "DI0\r\n")), diBefore + 1);
    EXPECT_EQ(slotAfter.StdIdx, wearable);
    EXPECT_EQ(notice, "Вы не можете этого сделать");
    // The item is drawn in its cell before and after, unlike the empty cell beside it.
    EXPECT_GT(differingPixels(before, cell0, before, cell1, 20), 10);
    EXPECT_LE(differingPixels(before, cell0, after, cell0, 20), 2);
}

// A bag item on the trade showcase stays where it is: pressed and dragged
// onto the item creation bench it lifts off nothing, the notice says why,
// and neither the bench nor the server hears of it.
TEST_F(ItemsApp, AListedBagItemLiftsOffNothingAndTheBenchTakesNoneOfIt) {
    int wearable = 0;
    bool liftedDuringDrag = true;
    KivaItemInstance slotAfter;
    std::array<KivaItemCreationBenchEntry, 3> bench{};
    std::vector<std::string> notices, sent;
    inGame(
        [&](KivaApplication& app) {
            wearable = wearableIndex(app);
            // The bag as the server holds it, for the refresh the bag window asks for.
            peer.setReply("VB", PeerReply::ofText(std::to_string(wearable) + ":78:2\r\n"));
            app.playerItems.bag[0] = item(wearable, 2);
            app.game.trade.ownSlots[2].present = true;
            app.game.trade.ownSlots[2].bagSlot = 0;
            setWindowVisible(app.runtime, "bag", true, false);
        },
        {[&](KivaApplication& app) {
            app.statusFeed.lines.clear();
            mark();
            const sf::Vector2i cell = cellCentre(app, "bag", "bag_items", 0, 6, 5);
            const sf::Vector2i onBench = centreOfZone(app, "bag", "bench");
            pressAt(app, cell.x, cell.y, false);
            moveTo(app, {cell.x + 10, cell.y + 10});
            liftedDuringDrag = app.routing.drag.dragging || app.playerItems.bag[0].StdIdx == 0;
            moveTo(app, onBench);
            releaseAt(app, onBench.x, onBench.y);
            slotAfter = app.playerItems.bag[0];
            bench = app.routing.drag.bench;
            for (const KivaStatusFeedLine& line : app.statusFeed.lines) notices.push_back(line.text);
            sent = without(sentSinceMark(), {"VR"});
            return true;
        }});
    ASSERT_GT(wearable, 0);
    EXPECT_FALSE(liftedDuringDrag);
    EXPECT_EQ(notices, std::vector<std::string>{"Вещь выставлена на продажу"});
    EXPECT_EQ(slotAfter.StdIdx, wearable);
    EXPECT_EQ(slotAfter.Count, 2);
    for (const KivaItemCreationBenchEntry& entry : bench) EXPECT_EQ(entry.itemIndex, 0);
    EXPECT_TRUE(sent.empty()) << sent.front();
}

TEST_F(ItemsApp, AGroundWindowOpeningAsksForItsPileAndShowsItsItems) {
    // Items in the bottom row, whose cells lie over the plain bottom panel.
    peer.setReply("VG", PeerReply::ofText("0#" + std::string(24, '#') + "5:78:7#16:78:40\r\n"));
    sf::Image shot;
    std::vector<sf::Vector2i> cells;
    std::vector<KivaItemInstance> pile;
    bool open = false;
    inGame(
        [&](KivaApplication& app) {
            app.game.itemViews.groundPending = true;
            app.game.itemViews.pendingX = 87;
            app.game.itemViews.pendingY = 64;
            (void)openWindowOfType(app.runtime, KivaUiWindowType::ground_loot, true, std::nullopt);
        },
        {[&](KivaApplication& app) {
            shot = screenshot(app, "items_ground.png");
            for (int slot : {24, 25, 26, 27})
                cells.push_back(cellCentre(app, "ground_loot", "items_panel", slot, 6, 5));
            pile = app.world.openContainer.items;
            open = isWindowOpen(app.runtime, "ground_loot");
            return true;
        }});
    const auto lines = peer.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "VG87:64\r\n"), 1);
    EXPECT_TRUE(open);
    ASSERT_EQ(pile.size(), 30u);
    EXPECT_EQ(pile[0].StdIdx, 0);
    EXPECT_EQ(pile[24].StdIdx, 5);
    EXPECT_EQ(pile[24].Count, 7);
    EXPECT_EQ(pile[25].StdIdx, 16);
    EXPECT_EQ(pile[25].Count, 40);
    ASSERT_EQ(cells.size(), 4u);
    // The server's two items are drawn; the cells after them stay empty.
    EXPECT_GT(differingPixels(shot, cells[0], shot, cells[3], 16), 10);
    EXPECT_GT(differingPixels(shot, cells[1], shot, cells[3], 16), 10);
    EXPECT_LE(differingPixels(shot, cells[2], shot, cells[3], 16), 2);
}

// A drag from a cell onto a point, as the player's pointer makes it.
void dragFromTo(KivaApplication& app, sf::Vector2i from, sf::Vector2i to) {
    pressAt(app, from.x, from.y, false);
    moveTo(app, {from.x + 10, from.y + 10});
    moveTo(app, to);
    releaseAt(app, to.x, to.y);
}

// The side panel's button, once the bag window's bench can be found.
bool bagOpenedByItsButton(KivaApplication& app) {
    if (isWindowOpen(app.runtime, "bag") && findZoneRect(app.runtime, "bag", "bench")) return true;
    const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_bag");
    pressAt(app, at.x, at.y);
    return false;
}

// "Акк" on the side panel; done once the game is left.
bool leftByAccountButton(KivaApplication& app) {
    if (!app.inGame) return true;
    const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_account");
    pressAt(app, at.x, at.y);
    return false;
}

// The bench and the bag as the player sees them.
struct BenchSeen {
    int bagCount = -1;
    std::array<KivaItemCreationBenchEntry, 3> bench{};
    int placeDrawn = 0;  // pixels of the first place unlike the empty third
};

BenchSeen benchSeen(KivaApplication& app, int bagSlot, const std::string& shot) {
    BenchSeen seen;
    seen.bagCount = app.playerItems.bag[static_cast<std::size_t>(bagSlot)].Count;
    seen.bench = app.routing.drag.bench;
    const sf::Image image = screenshot(app, shot);
    // The whole place inside its frame: an item is drawn at its left.
    const sf::FloatRect bench = zoneRectOf(app, "bag", "bench");
    const int halfWidth = static_cast<int>(bench.width / 6.f) - 4,
              halfHeight = static_cast<int>(bench.height / 2.f) - 4;
    const sf::Vector2i first = cellCentre(app, "bag", "bench", 0, 3, 1),
                       third = cellCentre(app, "bag", "bench", 2, 3, 1);
    for (int dy = -halfHeight; dy <= halfHeight; dy += 2)
        for (int dx = -halfWidth; dx <= halfWidth; dx += 2) {
            const sf::Color a =
                image.getPixel(static_cast<unsigned>(first.x + dx), static_cast<unsigned>(first.y + dy));
            const sf::Color b =
                image.getPixel(static_cast<unsigned>(third.x + dx), static_cast<unsigned>(third.y + dy));
            seen.placeDrawn += near(a, b, 8) ? 0 : 1;
        }
    return seen;
}

// Offline, one of the 50 arrows dragged onto the bench: the bag shows 49 and
// the bench draws the arrow in its first place. "Акк" and Play again: the
// arrow went back with the bag it came from; the new bag holds 50, the bench
// is empty, and a drag from its first place adds nothing to the bag.
TEST_F(ItemsApp, TheBenchDrawsTheUnitItTookAndGivesItBackWhenTheGameEnds) {
    constexpr int kArrows = 4;  // the offline bag's slot of 50 arrows
    BenchSeen placed, again;
    int arrowsAtStart = -1, afterBenchDrag = -1;
    const AppStep showBench = [](KivaApplication& app) {
        // A frame after the change: the bench is drawn as it stands.
        return isWindowOpen(app.runtime, "bag");
    };
    std::vector<AppStep> steps = {enterOfflineWithTenCellView,
                                  bagOpenedByItsButton,
                                  [&](KivaApplication& app) {
                                      arrowsAtStart = app.playerItems.bag[kArrows].Count;
                                      dragFromTo(app, cellCentre(app, "bag", "bag_items", kArrows, 6, 5),
                                                 cellCentre(app, "bag", "bench", 0, 3, 1));
                                      return true;
                                  },
                                  showBench,
                                  [&](KivaApplication& app) {
                                      placed = benchSeen(app, kArrows, "bench_placed.png");
                                      return true;
                                  },
                                  leftByAccountButton,
                                  enterOfflineWithTenCellView,
                                  bagOpenedByItsButton,
                                  showBench,
                                  [&](KivaApplication& app) {
                                      again = benchSeen(app, kArrows, "bench_again.png");
                                      dragFromTo(app, cellCentre(app, "bag", "bench", 0, 3, 1),
                                                 cellCentre(app, "bag", "bag_items", kArrows, 6, 5));
                                      afterBenchDrag = app.playerItems.bag[kArrows].Count;
                                      return true;
                                  }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1200, &done), 0);
    ASSERT_TRUE(done);
    ASSERT_EQ(arrowsAtStart, 50);
    EXPECT_EQ(placed.bagCount, 49);
    EXPECT_EQ(placed.bench[0].itemIndex, 13);
    EXPECT_EQ(placed.bench[0].originSlot, kArrows);
    EXPECT_GT(placed.placeDrawn, 10);
    EXPECT_EQ(again.bagCount, 50);
    for (const KivaItemCreationBenchEntry& entry : again.bench) EXPECT_EQ(entry, KivaItemCreationBenchEntry{});
    EXPECT_LE(again.placeDrawn, 2);
    EXPECT_EQ(afterBenchDrag, 50);
}

// Online, Hero puts one of his 12 arrows on the bench (11 left), leaves with
// "Акк" and Ann enters with 12 arrows in the same slot: her bag shows 12 and
// her bench is empty; nothing of Hero's bench is taken off her bag.
TEST_F(ItemsApp, OneCharactersBenchUnitIsNotTakenOffTheNextCharactersBag) {
    peer.setReply("VB", PeerReply::ofText("2012\r\n"));  // 12 arrows in the first slot
    WirePeerAccount annAccount;
    annAccount.characterName = "Ann";
    WirePeer ann(annAccount);
    ann.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Ann", 86, 63)) + "\r\n"));
    ann.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
    ann.setReply("VB", PeerReply::ofText("2012\r\n"));
    const auto bagShown = [](KivaApplication& app) {
        return app.inGame && app.game.commandState.bagLoaded && app.playerItems.bag[0].StdIdx == 13;
    };
    BenchSeen hero, annSeen;
    std::vector<AppStep> steps = {
        signInWithViewStep(peer.port()),
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
        bagOpenedByItsButton,
        bagShown,
        [&](KivaApplication& app) {
            dragFromTo(app, cellCentre(app, "bag", "bag_items", 0, 6, 5), cellCentre(app, "bag", "bench", 0, 3, 1));
            return true;
        },
        [&](KivaApplication& app) {
            hero = benchSeen(app, 0, "bench_hero.png");
            return true;
        },
        leftByAccountButton,
        [&](KivaApplication& app) {
            app.signIn.characters = {KivaAccountCharacter{"Ann", "127.0.0.1", "demo", ann.port()}};
            app.signIn.selectedRow = 0;
            app.screen = 1;
            enterSelectedCharacter(app);
            return true;
        },
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
        bagOpenedByItsButton,
        bagShown,
        [&](KivaApplication& app) {
            annSeen = benchSeen(app, 0, "bench_ann.png");
            return true;
        }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(hero.bagCount, 11);
    EXPECT_EQ(hero.bench[0].itemIndex, 13);
    EXPECT_GT(hero.placeDrawn, 10);
    EXPECT_EQ(annSeen.bagCount, 12);
    for (const KivaItemCreationBenchEntry& entry : annSeen.bench) EXPECT_EQ(entry, KivaItemCreationBenchEntry{});
    EXPECT_LE(annSeen.placeDrawn, 2);
    EXPECT_TRUE(ann.frameErrors().empty());
}

}  // namespace
