// Ground piles, depots and other players' bags in the running client
// against a loopback game server: what each VG answer leaves in the open
// container and shows, the depot page requests, a refused pick-up, a
// refused look into another bag.
#include "game/items/item_actions.hpp"
#include "game/game.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/open_container.hpp"

#include "items_fixture.hpp"

using namespace tavri::test;

namespace {

// Each case starts from an empty container and an empty feed, scripts one VG answer and runs the
// same command. The outcomes are copied into seen and compared once inGame has returned, so a
// failed check in one case does not keep the others from running in the client.
TEST_F(ItemsApp, EachGroundAnswerLeavesItsPileAndNotice) {
    struct Case {
        const char* reply;
        bool result;
        std::string notice;
        int kind;
        std::vector<std::pair<int, int>> firstItems;  // index and count of the first cells
    };
    // The pile's cells are parted by '#', so item 5 lies in the first cell and the run of
    // separators leaves empty cells up to the name. An empty cell reads as index 0 with count 1,
    // which is why the cases expect {0, 1} there.
    const std::string corpse = "0#5" + std::string(30, '#') + ":Wolf:";
    // The digit before the first '#' chooses the kind: 0 gives 1, 1 gives 2 and 2 gives 3. For the
    // last two a page digit follows, so 1#316:78:40 is page 3 with item 16, count 40, and 2#
    // without its page is refused. In the long pile the oversized count falls back to 1 and the
    // -ERR cell turns empty, while item 7 behind it keeps its count of 3.
    const std::vector<Case> cases = {
        {"-ERR0", false, "Здесь нельзя смотреть вещи", 0, {}},
        {"-ERR", false, "Не удалось осмотреть вещи на земле (VG)", 0, {}},
        {"-ERR2", false, "Закрыто", 0, {}},
        {"-ERR3 #5", false, "Сначала убейте всех монстров", 0, {}},
        {"nonsense", false, "Не удалось осмотреть вещи на земле (VG)", 0, {}},
        // A count beyond 32 bits is dropped, a rejection marker inside an item text is no item.
        {"0#5:78:99999999999#-ERR#7:78:3:76:10", true, "", 1, {{5, 1}, {0, 1}, {7, 3}}},
        {corpse.c_str(), true, "Вы видите труп ( Wolf )", 1, {{5, 1}, {0, 1}}},
        {"2#", false, "Не удалось осмотреть вещи на земле (VG)", 0, {}},
        {"2#7", true, "Склад гильдии в разработке и появится позже", 3, {{0, 1}}},
        {"1#316:78:40", true, "", 2, {{16, 40}}},
    };
    // Copies rather than references, because the next case overwrites the same container and feed.
    struct Seen {
        bool result;
        std::string notice;
        int kind;
        std::vector<KivaItemInstance> items;
        std::vector<std::string> sent;
    };
    std::vector<Seen> seen;
    inGame([&](KivaApplication& app) {
        for (const Case& k : cases) {
            // Without this reset a refused answer would still show the kind of the case before it,
            // and the expected 0 would prove nothing.
            app.world.openContainer = KivaOpenContainer{};
            app.statusFeed.lines.clear();
            peer.setReply("VG", PeerReply::ofText(std::string(k.reply) + "\r\n"));
            // The command takes its cell from this pending request. 90:61 differs from the 86:63
            // seen in the other tests, so VG90:61 can only come from here.
            app.game.itemViews.groundPending = true;
            app.game.itemViews.pendingX = 90;
            app.game.itemViews.pendingY = 61;
            // Marked after the set-up, so that the comparison below also fails when the command
            // sends anything besides its single VG.
            mark();
            const bool result = app.runtime.commandDispatcher("view_items_on_ground");
            seen.push_back({result, lastNoticeOf(app), app.world.openContainer.kind, app.world.openContainer.items,
                            sentSinceMark()});
        }
    });
    // The loop indexes seen by case number; if the client never reached the lambda, this stops the
    // test before it reads past the end.
    ASSERT_EQ(seen.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& k = cases[i];
        const Seen& s = seen[i];
        EXPECT_EQ(s.result, k.result) << k.reply;
        EXPECT_EQ(s.notice, k.notice) << k.reply;
        EXPECT_EQ(s.kind, k.kind) << k.reply;
        EXPECT_EQ(s.sent, (std::vector<std::string>{"VG90:61"})) << k.reply;
        for (std::size_t j = 0; j < k.firstItems.size(); ++j) {
            ASSERT_LT(j, s.items.size()) << k.reply;
            EXPECT_EQ(s.items[j].StdIdx, k.firstItems[j].first) << k.reply << " cell " << j;
            EXPECT_EQ(s.items[j].Count, k.firstItems[j].second) << k.reply << " cell " << j;
        }
    }
    // Index 8 is the 2#7 case, counted from 0. A case added above it moves this number.
    EXPECT_EQ(seen[8].items.size(), 54u);  // the guild depot window's 6 x 9 grid
}

// Two steps are checked for each page command: a BP request for the page, then, once it is
// accepted, a VG that reloads the depot. The first digit after BP is the open container's kind
// less 2 and the second is the page, so kind 3 with tab 7 sends BP17. Tab 12 is held to the last
// page and sends BP09.
TEST_F(ItemsApp, DepotPagesAskForTheirPageAndReloadTheDepot) {
    peer.setReply("BP", PeerReply::ofText("OK\r\n"));
    const struct {
        int kind;
        const char* command;
        const char* line;
        const char* reply;
    } cases[] = {
        {2, "game:depot_tab_7", "BP07", "1#75"},
        {3, "game:depot_tab_7", "BP17", "2#75"},
        {2, "game:depot_tab_12", "BP09", "1#95"},
    };
    std::vector<std::vector<std::string>> sent;
    std::vector<int> pages;
    inGame([&](KivaApplication& app) {
        for (const auto& k : cases) {
            // The kind set here decides the first digit of the BP line; the command's name carries
            // only the page.
            openContainerAt(app, k.kind, 30);
            peer.setReply("VG", PeerReply::ofText(std::string(k.reply) + "\r\n"));
            mark();
            EXPECT_TRUE(app.runtime.commandDispatcher(k.command)) << k.command;
            sent.push_back(sentSinceMark());
            // The container's id is the page on show. It is read before the next case opens a
            // container anew.
            pages.push_back(app.world.openContainer.id);
            // Item 5 is what remains of 1#75 once the page digit 7 is taken off; reading 75 as an
            // index would fail here.
            EXPECT_EQ(app.world.openContainer.items.at(0).StdIdx, 5) << k.command;
        }
    });
    ASSERT_EQ(sent.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sent[i], (std::vector<std::string>{cases[i].line, "VG86:63"})) << cases[i].command;
    EXPECT_EQ(pages, (std::vector<int>{7, 7, 9}));
}

// The page toggles of the open depot: pressed, a page's toggle turns on; a
// page the server refuses leaves the shown page's toggle on.
TEST_F(ItemsApp, TheDepotsPageTogglesShowThePageItShows) {
    std::vector<std::vector<bool>> shown;
    std::vector<std::vector<std::string>> sent;
    std::vector<int> pages;
    // Collects the toggles in page order, whatever order the window's zones have. A missing toggle
    // shortens the list and a doubled one lengthens it, so either fails against the five expected
    // values.
    auto togglesOn = [](const KivaApplication& app) {
        std::vector<bool> on;
        const KivaUiWindowDefinition* depot = findWindowDefinition(app.runtime, "player_depot");
        for (int page = 0; page < 5; ++page)
            for (const KivaUiZoneDefinition& z : depot->zones)
                if (z.system_name == "depot_tab_" + std::to_string(page))
                    on.push_back(isToggleOn(app.runtime, *depot, z));
        return on;
    };
    // Presses the toggle on the screen instead of dispatching its command, so the zone's own
    // binding is tested too. The VG answer must be set before an accepted press, since the reload
    // follows it.
    auto pressTab = [this](KivaApplication& app, int page, const char* reply) {
        peer.setReply("BP", PeerReply::ofText(std::string(reply) + "\r\n"));
        mark();
        const sf::Vector2i at = centreOfZone(app, "player_depot", "depot_tab_" + std::to_string(page));
        pressAt(app, at.x, at.y);
    };
    inGame([&](KivaApplication& app) {
        openContainerAt(app, 2, 30);
        peer.setReply("VG", PeerReply::ofText("1#35\r\n"));  // page 3 with item 5
        // The presses below go to the toggles' places on the screen, so the window has to be open
        // first.
        setWindowVisible(app.runtime, "player_depot", true, false);
        pressTab(app, 3, "OK");
        sent.push_back(sentSinceMark());
        pages.push_back(app.world.openContainer.id);
        shown.push_back(togglesOn(app));
        // The VG answer is still page 3, so the id alone could not tell a needless reload from
        // none; the list of sent lines does.
        pressTab(app, 1, "-ERR");
        sent.push_back(sentSinceMark());
        pages.push_back(app.world.openContainer.id);
        shown.push_back(togglesOn(app));
    });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(sent[0], (std::vector<std::string>{"BP03", "VG86:63"}));
    EXPECT_EQ(shown[0], (std::vector<bool>{false, false, false, true, false}));
    // A refused page is not followed by a VG: the depot on show stays as it was loaded.
    EXPECT_EQ(sent[1], (std::vector<std::string>{"BP01"}));
    EXPECT_EQ(pages, (std::vector<int>{3, 3}));
    EXPECT_EQ(shown[1], (std::vector<bool>{false, false, false, true, false}));
}

// A depot opened from the playfield for the first time shows its first
// page with the first page's toggle on, drawn so, and the others off.
TEST_F(ItemsApp, ADepotOpenedFromThePlayfieldShowsItsFirstPagesToggleOn) {
    // The world answer puts the hero on 86:63 and the object to be clicked on 88:65, the cell the
    // first step looks for.
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63) + ";I1:88:65") + "\r\n"));
    peer.setReply("VG", PeerReply::ofText("1#05:78:7\r\n"));  // the depot's first page, item 5 in its first cell
    std::vector<bool> on;
    std::vector<int> markPixels;
    // The opening body is empty because everything here depends on drawn frames. A step that
    // returns false is run again later, so each one can wait for its condition.
    inGame([](KivaApplication&) {},
           {[](KivaApplication& app) {
                const std::optional<sf::Vector2i> at = pixelOfCell(app, 88, 65);
                if (!at) return false;
                rightClickAt(app, at->x, at->y);
                // Both are needed: the window on the screen and the VG answer taken into the
                // container as kind 2.
                return isWindowOpen(app.runtime, "player_depot") && app.world.openContainer.kind == 2;
            },
            [](KivaApplication&) { return true; },  // drawn by this frame
            [&](KivaApplication& app) {
                const sf::Image shot = screenshot(app, "depot_first_open.png");
                const KivaUiWindowDefinition* depot = findWindowDefinition(app.runtime, "player_depot");
                for (int page = 0; page < 5; ++page) {
                    const std::string name = "depot_tab_" + std::to_string(page);
                    const KivaUiZoneDefinition* zone = findZoneByName(app.runtime, "player_depot", name, nullptr);
                    // A missing window or zone counts as a toggle that is off, so the first page
                    // fails the comparison below instead of a null pointer being read.
                    on.push_back(depot && zone && isToggleOn(app.runtime, *depot, *zone));
                    const sf::FloatRect r = zoneRectOf(app, "player_depot", name);
                    // The check box at the toggle's left, its label beside it: a mark inside
                    // the box is drawn in neither the window's ground nor the box's outline.
                    int mark = 0;
                    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
                        for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + 26.f); ++x) {
                            const sf::Color c = shot.getPixel(x, y);
                            // A pixel counts only when it is far from both colours, the ground's
                            // and the outline's; the tolerance of 16 absorbs small differences in
                            // shade.
                            if (!near(c, sf::Color(34, 38, 48), 16) && !near(c, sf::Color(180, 190, 205), 16)) ++mark;
                        }
                    markPixels.push_back(mark);
                }
                return true;
            }});
    EXPECT_EQ(on, (std::vector<bool>{true, false, false, false, false}));
    ASSERT_EQ(markPixels.size(), 5u);
    // The first page needs more than a few stray pixels to count as marked, while the others may
    // not have a single one.
    EXPECT_GT(markPixels[0], 5);
    for (int page = 1; page < 5; ++page) EXPECT_EQ(markPixels[page], 0) << page;
}

// After a refused GI the client reloads the pile and lets it decide. With 0# the item is gone, so
// the pick-up counts as done and no notice appears; with 0#5 it still lies there, so the call
// fails and says so.
TEST_F(ItemsApp, ARefusedPickUpCountsWhenTheRefreshedPileNoLongerHoldsTheItem) {
    peer.setReply("GI", PeerReply::ofText("-ERR\r\n"));
    const struct {
        const char* pileAfter;
        bool result;
        std::string notice;
    } cases[] = {{"0#", true, ""}, {"0#5", false, "Вы не можете этого сделать"}};
    std::vector<std::string> sent;
    inGame(
        [&](KivaApplication& app) {
            setWindowVisible(app.runtime, "ground_loot", true, false);
            // Marked once, before the loop: the waiting step at the end counts VB from this point,
            // so a mark for each case would lose the earlier ones.
            mark();
            for (const auto& k : cases) {
                openContainerAt(app, 1, 30);
                // The same item that the second answer, 0#5, still holds, in the cell the pick-up
                // names.
                app.world.openContainer.items[0] = item(5, 1);
                app.statusFeed.lines.clear();
                peer.setReply("VG", PeerReply::ofText(std::string(k.pileAfter) + "\r\n"));
                const std::size_t before = sentSinceMark().size();
                KivaItemActionContext context = itemActionContextOf(app.game);
                // Called directly with cell 0, so no pressed point is needed; the cell returns as
                // the last number of GI86:63:0.
                EXPECT_EQ(getItemFromGround(context, 0), k.result) << k.pileAfter;
                EXPECT_EQ(lastNoticeOf(app), k.notice) << k.pileAfter;
                // The pile decides, so its reload waits; the bag's is the sender's.
                std::vector<std::string> own = sentSinceMark();
                // Drops the lines of the earlier case, leaving those sent since this one began. VB
                // is filtered out below because its moment is not fixed.
                own.erase(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(before));
                EXPECT_EQ(without(own, {"VB"}), (std::vector<std::string>{"GI86:63:0", "VG86:63"})) << k.pileAfter;
            }
        },
        {[&](KivaApplication&) { return sentSinceMarkOf("VB") >= 1; }});
}

TEST_F(ItemsApp, ALookIntoAnotherBagRefusedAsTooFarSaysSo) {
    const struct {
        const char* reply;
        std::string notice;
    } cases[] = {{"-ERR1", "Слишком далеко"}, {"-ERR", "Вы не можете этого сделать"}};
    std::vector<std::string> sent;
    inGame([&](KivaApplication& app) {
        // The request names this player, hence VP1002 below.
        app.game.itemViews.viewedPlayer = 1002;
        for (const auto& k : cases) {
            peer.setReply("VP", PeerReply::ofText(std::string(k.reply) + "\r\n"));
            app.statusFeed.lines.clear();
            mark();
            EXPECT_FALSE(app.runtime.commandDispatcher("game:view_other_bag")) << k.reply;
            EXPECT_EQ(lastNoticeOf(app), k.notice) << k.reply;
            EXPECT_EQ(sentSinceMark(), (std::vector<std::string>{"VP1002"})) << k.reply;
            // A refused look must not leave a target set for stealing.
            EXPECT_FALSE(app.game.itemViews.stealTarget.has_value());
        }
    });
}

}  // namespace

namespace {

// The drop itself is sent first, and the three reloads that follow it come in no fixed order. The
// test therefore waits for all of them and for the pile's new content before it compares.
TEST_F(ItemsApp, DroppingGoldSendsTheAmountAndReloadsBagPileAndStats) {
    peer.setReply("DG", PeerReply::ofText("OK\r\n"));
    peer.setReply("VG", PeerReply::ofText("0#1050\r\n"));
    std::vector<std::string> sent;
    // Starts at a value other than the expected 0, so a body that never ran cannot pass.
    int amountAfter = -1;
    KivaItemInstance pile0;
    inGame(
        [&](KivaApplication& app) {
            setWindowVisible(app.runtime, "ground_loot", true, false);
            openContainerAt(app, 1, 30);
            // The command reads its amount from this field and sets it back to 0, so a second
            // dispatch would not repeat the 50.
            app.dropGoldAmount = 50;
            mark();
            EXPECT_TRUE(app.runtime.commandDispatcher("game:drop_gold"));
            amountAfter = app.dropGoldAmount;
        },
        // The bag, pile and stats come from the background sender.
        {[&](KivaApplication& app) {
            sent = sentSinceMark();
            pile0 = app.world.openContainer.items[0];
            // Four lines are DG, ST, VB and VG. The count is awaited as well, because a sent VG
            // does not yet mean that its answer has reached the container.
            return sent.size() >= 4 && pile0.Count == 50;
        }});
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "DG86:63:50");
    // The first line stays out of the sort: DG has to come before the reloads, and only their
    // order is free.
    std::sort(sent.begin() + 1, sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"DG86:63:50", "ST", "VB", "VG86:63"}));
    EXPECT_EQ(amountAfter, 0);
    EXPECT_EQ(pile0.Count, 50);  // the pile now shows the money
}

}  // namespace

namespace {

// The same point is pressed three times: in the loot window with no container open, in the bag's
// window with the pile open, and in the loot window with the pile open. Only the last may reach
// the server.
TEST_F(ItemsApp, APickUpCommandTakesTheCellPressedInTheContainersOwnWindow) {
    peer.setReply("GI", PeerReply::ofText("OK\r\n"));
    peer.setReply("VG", PeerReply::ofText("0#\r\n"));
    std::vector<bool> results;
    std::vector<std::vector<std::string>> sent;
    inGame(
        [&](KivaApplication& app) {
            KivaUiRuntime& rt = app.runtime;
            setWindowVisible(rt, "ground_loot", true, false);
            const auto* loot = rt.windows.at(static_cast<std::size_t>(findWindowIndex(rt, "ground_loot"))).definition;
            const auto* bag = rt.windows.at(static_cast<std::size_t>(findWindowIndex(rt, "bag"))).definition;
            ASSERT_TRUE(loot && bag);
            const KivaUiZoneDefinition* panel = nullptr;
            // The panel is found by its kind and handed over with both windows, so in the bag's
            // case the window is the only thing that is wrong.
            for (const KivaUiZoneDefinition& z : loot->zones)
                if (z.kind == KivaUiZoneKind::ground_items) panel = &z;
            ASSERT_TRUE(panel);
            const sf::FloatRect rect = zoneRectOf(app, "ground_loot", "items_panel");
            // Fills in the command source by hand, as a press would leave it, which allows a
            // pairing of window and zone that no real press could give.
            auto pressIn = [&](const KivaUiWindowDefinition* window, bool withContainer) {
                app.world.openContainer = KivaOpenContainer{};
                if (withContainer) {
                    openContainerAt(app, 1, 30);
                    // The pressed point lies 1.5 of 6 columns from the left, in the middle of cell
                    // 1. The item is put there, and GI86:63:1 shows the point was turned into that
                    // cell.
                    app.world.openContainer.items[1] = item(5, 1);
                }
                KivaUiCommandSource source;
                source.window = window;
                source.zone = panel;
                source.point = {rect.left + rect.width * 1.5f / 6.f, rect.top + 4.f};  // the second cell
                source.hasPoint = true;
                source.zoneRect = rect;
                source.hasZoneRect = true;
                rt.commandSource = source;
                mark();
                results.push_back(rt.commandDispatcher("game:get_item"));
                sent.push_back(sentSinceMark());
            };
            pressIn(loot, false);
            pressIn(bag, true);
            // This press has to stay last: the waiting step refreshes only the last list, and
            // reads it from the latest mark.
            pressIn(loot, true);
        },
        // The bag and the pile after the taken one come from the background sender.
        {[&](KivaApplication&) {
            sent.back() = sentSinceMark();
            return sent.back().size() >= 3;
        }});
    EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
    ASSERT_EQ(sent.size(), 3u);
    // Both wrong presses are turned down in the client itself, before any request goes out.
    EXPECT_TRUE(sent[0].empty());
    EXPECT_TRUE(sent[1].empty());
    ASSERT_FALSE(sent[2].empty());
    // GI must remain first; the two reloads behind it may arrive either way round.
    std::sort(sent[2].begin() + 1, sent[2].end());
    EXPECT_EQ(sent[2], (std::vector<std::string>{"GI86:63:1", "VB", "VG86:63"}));
}

}  // namespace
