// The item commands in the running client against a loopback game server:
// what is refused before anything is sent, the stack split window's numbers
// and the line it sends, and a move the server answers with its rejection
// marker still counting as done.
#include "app/item_drag.hpp"
#include "game/features/npc_shop_commands.hpp"
#include "game/features/tool_use.hpp"
#include "game/features/trade_actions.hpp"
#include "game/items/item_actions.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/character_items.hpp"
#include "world/stack_split.hpp"

#include "items_fixture.hpp"

#include <algorithm>
#include <functional>

using namespace tavri::test;

namespace {

// Notices are compared as whole strings, so these must match the client's texts exactly.
const std::string kCannotDo = "Вы не можете этого сделать";
const std::string kListed = "Вещь выставлена на продажу";

// Runs a table of refused actions in one session and compares the return value and the notice of
// each; the peer must have received nothing by the end.
TEST_F(ItemsApp, SlotsOutsideTheBagListedSlotsAndAFullBagSendNothing) {
    // The result is not simply "did it work": taking off into a full bag is refused with a notice
    // and still returns true. An empty notice means that the feed must stay without one.
    struct Case {
        const char* name;
        std::function<bool(KivaApplication&, KivaItemActionContext&)> run;
        bool result;
        std::string notice;
    };
    // Order matters. The last case overwrites the whole bag, so a case that relies on the listed
    // item in slot 4 has to stand before it.
    const std::vector<Case> cases = {
        {"use 30", [](KivaApplication&, KivaItemActionContext& c) { return useItem(c, 30); }, false, ""},
        {"use -1", [](KivaApplication&, KivaItemActionContext& c) { return useItem(c, -1); }, false, ""},
        {"use listed", [](KivaApplication&, KivaItemActionContext& c) { return useItem(c, 4); }, false, kListed},
        {"equip -1", [](KivaApplication&, KivaItemActionContext& c) { return equipItem(c, -1, "macro"); }, false, ""},
        {"equip 30", [](KivaApplication&, KivaItemActionContext& c) { return equipItem(c, 30, "macro"); }, false, ""},
        {"equip listed", [](KivaApplication&, KivaItemActionContext& c) { return equipItem(c, 4, "macro"); }, false,
         kListed},
        {"move listed",
         [](KivaApplication& app, KivaItemActionContext& c) {
             // The arguments are container 0 (the bag), from slot 4, to slot 5. The source is the
             // listed slot, so the refusal comes from there and not from the target.
             return moveItemInBag(c, 0, 4, 5, app.playerItems.bag[4]);
         },
         false, kListed},
        {"unequip into a full bag",
         [](KivaApplication& app, KivaItemActionContext& c) {
             // Leaves no free cell for the item that is about to be taken off.
             for (KivaItemInstance& slot : app.playerItems.bag) slot = item(wearableIndex(app), 1);
             app.playerItems.equipment[0] = item(wearableIndex(app), 1);
             return unequipItem(c, 0);
         },
         true, kCannotDo},
    };
    std::vector<std::string> sent;
    inGame([&](KivaApplication& app) {
        // The cases need a real wearable item from the catalog. Inside a lambda ASSERT only leaves
        // the lambda, so the code after inGame still runs.
        ASSERT_GT(wearableIndex(app), 0);
        app.playerItems.bag[4] = item(wearableIndex(app), 1);
        // Showcase slot 2 offers bag slot 4. The two numbers differ, so code that confused them
        // would not refuse slot 4.
        app.game.trade.ownSlots[2].present = true;
        app.game.trade.ownSlots[2].bagSlot = 4;
        mark();
        for (const Case& k : cases) {
            // Cleared for each case, or the notice of the case before would be read again.
            app.statusFeed.lines.clear();
            KivaItemActionContext context = itemActionContextOf(app.game);
            EXPECT_EQ(k.run(app, context), k.result) << k.name;
            EXPECT_EQ(lastNoticeOf(app), k.notice) << k.name;
        }
        EXPECT_EQ(app.playerItems.equipment[0].StdIdx, wearableIndex(app));  // nothing taken off
        sent = sentSinceMark();
    });
    // gtest evaluates the streamed part only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(sent.empty()) << sent.front();
}

TEST_F(ItemsApp, EquipFromAWindowWithoutEquipmentIsFalseAndFromAnotherBagGridDoesNothing) {
    // Both start as the opposite of what is expected, so the test cannot pass if the presses were
    // not made.
    bool fromBag = true, fromOtherGrid = false;
    std::vector<std::string> sent;
    inGame([&](KivaApplication& app) {
        KivaUiRuntime& rt = app.runtime;
        // at() turns an index of -1, cast to a huge unsigned value, into an exception instead of a
        // read outside the vector.
        const auto* bag = rt.windows.at(static_cast<std::size_t>(findWindowIndex(rt, "bag"))).definition;
        const auto* equip = rt.windows.at(static_cast<std::size_t>(findWindowIndex(rt, "equip"))).definition;
        ASSERT_TRUE(bag && equip);
        // A grid built by hand whose inventory source is 1. It belongs to no window and is passed
        // together with the equipment window to get past the first refusal.
        KivaUiZoneDefinition otherGrid;
        otherGrid.kind = KivaUiZoneKind::inventory_full;
        otherGrid.inventory_source = 1;
        app.playerItems.bag[0] = item(wearableIndex(app), 1);
        mark();
        // Builds what a click leaves behind: window, zone, point and rectangle. The point (1, 1)
        // lies in the first cell of the 300 by 300 zone, where the wearable item was put.
        auto pressFrom = [&](const KivaUiWindowDefinition* window, const KivaUiZoneDefinition* zone) {
            KivaUiCommandSource source;
            source.window = window;
            source.zone = zone;
            source.point = {1, 1};
            source.hasPoint = true;
            source.zoneRect = {0, 0, 300, 300};
            source.hasZoneRect = true;
            rt.commandSource = source;
            return rt.commandDispatcher("game:equip_item");
        };
        fromBag = pressFrom(bag, &bag->zones.back());
        fromOtherGrid = pressFrom(equip, &otherGrid);
        // The command uses up its source even when it does nothing; a source left behind would
        // make a later command act on the old cell.
        EXPECT_FALSE(rt.commandSource.has_value());
        sent = sentSinceMark();
    });
    EXPECT_FALSE(fromBag);
    EXPECT_TRUE(fromOtherGrid);
    EXPECT_TRUE(sent.empty());
}

// The target has room for 10 - 6 = 4, less than the 7 in the source, so the window starts at 4. A
// nudge right stays at 4, a nudge left gives 3, and that number goes into the line sent.
TEST_F(ItemsApp, SplittingSevenOntoSixOfTenMovesFourAndTheNudgesClampIt) {
    peer.setReply("MB", PeerReply::ofText("OK\r\n"));
    std::vector<int> moves;
    std::vector<std::string> sent;
    bool confirmed = false, windowAfter = true;
    inGame(
        [&](KivaApplication& app) {
            KivaCharacterItems& items = app.playerItems;
            items.bag[2] = item(5, 7, 10);
            items.bag[3] = item(5, 6, 10);
            KivaItemActionContext context = itemActionContext(app);
            // Container 0, from slot 2 to slot 3. The target stack is passed as well, because its
            // free room limits the count.
            ASSERT_TRUE(openStackSplitWindow(context, 0, 2, 3, items.bag[2], &items.bag[3]));
            EXPECT_TRUE(isWindowOpen(app.runtime, "stack_split"));
            moves.push_back(stackSplitState().moveCount);
            EXPECT_TRUE(app.runtime.commandDispatcher("game:item_stack_split_nudge_right"));
            moves.push_back(stackSplitState().moveCount);
            EXPECT_TRUE(app.runtime.commandDispatcher("game:item_stack_split_nudge_left"));
            moves.push_back(stackSplitState().moveCount);
            mark();
            confirmed = app.runtime.commandDispatcher("game:item_stack_split_confirm");
            // Read in the same step as the confirm, so the window must close without waiting for
            // the bag's refresh.
            windowAfter = isWindowOpen(app.runtime, "stack_split");
        },
        {[&](KivaApplication&) {
            // Polled until two lines are there: the move is sent by the confirm, while the VB
            // after it may arrive later.
            sent = sentSinceMark();
            return sent.size() >= 2;
        }});
    EXPECT_EQ(moves, (std::vector<int>{4, 4, 3}));
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(windowAfter);
    // The line reads container 0, source slot 2, target slot 3, count 3.
    EXPECT_EQ(sent, (std::vector<std::string>{"MB02:3:3", "VB"}));
}

// These items carry no maximum of their own, so the window falls back on one by kind: 999 for
// money, 99 for indices 13 and 16, and 0 for index 5. The 0 does not limit anything, as the count
// still starts at the full 5.
TEST_F(ItemsApp, StacksWithoutAMaximumSplitWithTheirKindsMaximum) {
    KivaItemInstance money = item(0, 5);
    money.present[kItemPropCount] = true;
    const struct {
        KivaItemInstance source;
        int maxStack;
    } cases[] = {{money, 999}, {item(13, 5), 99}, {item(16, 5), 99}, {item(5, 5), 0}};
    std::vector<int> maxima;
    bool closed = false;
    inGame([&](KivaApplication& app) {
        KivaItemActionContext context = itemActionContext(app);
        for (const auto& k : cases) {
            // A null target stands for an empty cell. The window is opened again without being
            // closed, so each opening must replace the state of the one before.
            ASSERT_TRUE(openStackSplitWindow(context, 0, 0, 1, k.source, nullptr));
            maxima.push_back(stackSplitState().maxStack);
            EXPECT_EQ(stackSplitState().moveCount, 5);
        }
        EXPECT_TRUE(app.runtime.commandDispatcher("game:item_stack_split_cancel"));
        // Cancelling has to do both: close the window and clear the split state.
        closed = !isWindowOpen(app.runtime, "stack_split") && !stackSplitState().active;
    });
    EXPECT_EQ(maxima, (std::vector<int>{999, 99, 99, 0}));
    EXPECT_TRUE(closed);
}

TEST_F(ItemsApp, AMoveAnsweredWithTheRejectionMarkerCountsAsDoneAndTheBagIsAskedFor) {
    // The peer refuses the move. It still counts as done, and the bag is asked for so that the
    // client ends up with what the server holds.
    peer.setReply("MB", PeerReply::ofText("-ERR\r\n"));
    bool moved = false;
    KivaItemInstance to;
    std::vector<std::string> sent;
    inGame(
        [&](KivaApplication& app) {
            app.playerItems.bag[0] = item(5, 1);
            app.playerItems.bag[1] = KivaItemInstance{};
            mark();
            KivaItemActionContext context = itemActionContext(app);
            moved = moveItemInBag(context, 0, 0, 1, app.playerItems.bag[0]);
        },
        {[&](KivaApplication&) {
            sent = sentSinceMark();
            return sent.size() >= 2;
        }});
    EXPECT_TRUE(moved);
    // Container 0, slot 0, to slot 1, one piece; then the bag request.
    EXPECT_EQ(sent, (std::vector<std::string>{"MB00:1:1", "VB"}));
}

}  // namespace

namespace {

// A catalog item that is used from the bag, not aimed at the map.
int usableIndex(const KivaApplication& app) {
    // Takes the first entry that fits. Index 0 is skipped, so a result of 0 can mean that nothing
    // was found, which the caller has to check.
    for (const KivaItemCatalogEntry& e : app.itemCatalog->entries)
        if (itemCatalogEntryExists(e) && e.index > 0 && e.fields[kItemUse] != 0 && e.fields[kItemUseOnMap] == 0)
            return e.index;
    return 0;
}

// The use waits for its own answer; the bag, stats and own showcase that
// follow a taken use are asked by the background sender, and the frame loop
// shows their replies.
TEST_F(ItemsApp, UsingAnItemSendsItsSlotAndLeavesItsRefreshesToTheSenderOnlyWhenTaken) {
    int usable = 0;
    std::vector<std::string> sentByUse;
    bool bagAtOnce = true, statsAtOnce = true;
    inGame(
        [&](KivaApplication& app) {
            usable = usableIndex(app);
            ASSERT_GT(usable, 0);
            app.playerItems.bag[3] = item(usable, 2);
            KivaItemActionContext context = itemActionContextOf(app.game);
            // First a refused use: it gives a notice, and its own line is the only one sent, with
            // no refresh behind it.
            peer.setReply("UI", PeerReply::ofText("-ERR\r\n"));
            mark();
            EXPECT_FALSE(useItem(context, 3));
            EXPECT_EQ(lastNoticeOf(app), "Вы не смогли использовать этот предмет");
            EXPECT_EQ(sentSinceMark(), std::vector<std::string>{"UI3:0"});
            // With the own showcase open, a taken use also has to refresh it, which is where the
            // VS in the final list comes from.
            EXPECT_TRUE(openOwnShowcase(app.game));
        },
        {// The opening's showcase comes from the background sender too.
         [&](KivaApplication&) { return sentSinceMarkOf("VS") == 1; },
         [&](KivaApplication& app) {
             // The refreshed bag still holds the item in slot 3 and one more in slot 5.
             const std::string u = std::to_string(usable);
             // Cells are separated by # and hold index:count, so the item stands in slot 3 with 2
             // pieces and in slot 5 with 1.
             peer.setReply("VB", PeerReply::ofText("0:0#0:0#0:0#" + u + ":2#0:0#" + u + ":1\r\n"));
             peer.setReply("ST", PeerReply::ofText(statsReply(120, 50) + "\r\n"));
             peer.setReply("UI", PeerReply::ofText("OK\r\n"));
             // The stats and slot 5 are emptied first, so finding them filled later proves that
             // the new replies were shown.
             app.world.stats.reset();
             app.playerItems.bag[3] = item(usable, 2);
             app.playerItems.bag[5] = KivaItemInstance{};
             // Marked only after the step above has seen the opening's VS, which would otherwise
             // be counted as a second showcase refresh.
             mark();
             KivaItemActionContext context = itemActionContextOf(app.game);
             EXPECT_TRUE(useItem(context, 3)) << lastNoticeOf(app);
             // These reads belong to the same step as the use, before the frame loop can show a
             // reply. The sender may already have added lines of its own, so only the first one is
             // checked below.
             sentByUse = sentSinceMark();
             bagAtOnce = app.playerItems.bag[5].StdIdx == usable;
             statsAtOnce = app.world.stats.has_value();
             return true;
         },
         [&](KivaApplication& app) { return app.playerItems.bag[5].StdIdx == usable && app.world.stats.has_value(); }});
    ASSERT_FALSE(sentByUse.empty());
    EXPECT_EQ(sentByUse.front(), "UI3:0");
    EXPECT_FALSE(bagAtOnce) << "the use waited for the bag";
    EXPECT_FALSE(statsAtOnce) << "the use waited for the stats";
    // The peer received each refresh once, after the use.
    std::vector<std::string> refreshes;
    // Drops the use itself and keeps the two-letter code of the other lines. They are sorted since
    // their order is not fixed, and a request sent twice would make the lists differ.
    for (const std::string& line : sentSinceMark())
        if (line != "UI3:0") refreshes.push_back(line.substr(0, 2));
    std::sort(refreshes.begin(), refreshes.end());
    EXPECT_EQ(refreshes, (std::vector<std::string>{"ST", "VB", "VS"}));
}

// The return value is true for the refusal as well, so the cells and the lines sent are what tell
// the two cases apart.
TEST_F(ItemsApp, TakingOffAnItemMovesItToTheBagAndARefusalPutsItBack) {
    const struct {
        const char* reply;
        bool inBag;
        std::vector<std::string> sent;
    } cases[] = {{"-ERR", false, {"DP4"}}, {"OK", true, {"DP4", "VB", "VM"}}};
    std::vector<std::string> lastSent;
    inGame(
        [&](KivaApplication& app) {
            const int wearable = wearableIndex(app);
            for (const auto& k : cases) {
                // Reset for each case: an empty bag makes slot 0 the first free cell, and the worn
                // item goes back into place 4.
                app.playerItems.bag.fill(KivaItemInstance{});
                app.playerItems.equipment[4] = item(wearable, 1);
                // After an accepted DP the server's bag holds the item.
                peer.setReply("VB", PeerReply::ofText(std::to_string(wearable) + "\r\n"));
                // Nine empty places separated by #, then the three totals.
                peer.setReply("VM", PeerReply::ofText("0#0#0#0#0#0#0#0#0#1:2:3:\r\n"));
                peer.setReply("DP", PeerReply::ofText(std::string(k.reply) + "\r\n"));
                mark();
                KivaItemActionContext context = itemActionContextOf(app.game);
                EXPECT_TRUE(unequipItem(context, 4)) << k.reply;
                // The refreshes after a taken one come from the background sender.
                if (!k.inBag) {
                    // After a refusal the list must be complete at once: the DP line and nothing
                    // else.
                    EXPECT_EQ(sentSinceMark(), k.sent) << k.reply;
                }
                // Read right after the call, so the client itself must have moved the item or put
                // it back, without the bag's refresh.
                EXPECT_EQ(app.playerItems.bag[0].StdIdx == wearable, k.inBag) << k.reply;
                EXPECT_EQ(app.playerItems.equipment[4].StdIdx == wearable, !k.inBag) << k.reply;
            }
        },
        {[&](KivaApplication&) {
            // The mark of the second, accepted case is still in force, so only that case's lines
            // are waited for.
            lastSent = sentSinceMark();
            return lastSent.size() >= 3;
        }});
    // The action's own line must stay first; only the refreshes behind it may come in either
    // order.
    std::sort(lastSent.begin() + 1, lastSent.end());
    EXPECT_EQ(lastSent, std::end(cases)[-1].sent);
}

// Each taken action waits only for its own answer, and a command that only
// refreshes waits for nothing: the refreshes (bag, stats, worn items, the
// open pile, the own showcase) reach the peer from the background sender,
// and the frame loop shows their replies later.
TEST_F(ItemsApp, TakenItemActionsLeaveTheirRefreshesToTheSender) {
    // The refreshes of a case must be listed in alphabetical order, because the codes received are
    // sorted before they are compared.
    struct Case {
        const char* name;
        std::function<bool(KivaApplication&)> run;
        std::string reply;  // the action's own answer
        std::string line;   // how the action's own line starts; empty: it sends none
        std::vector<std::string> refreshes;
    };
    auto context = [](KivaApplication& app) { return itemActionContextOf(app.game); };
    // A ground pile (or the depot) open at 86,63 in its window, one item in its first cell.
    auto pile = [](KivaApplication& app, int kind = 1) {
        const auto type = static_cast<KivaUiWindowType>(containerWindowType(kind));
        // Opened only if it is not open yet, as several cases share one session and the same kind
        // of window.
        if (!isWindowTypeOpen(app.runtime, type)) (void)openWindowOfType(app.runtime, type, false, std::nullopt);
        openContainerAt(app, kind, 30);
        // Taken after the container was opened, so the reference is to the items of the new one.
        // Cell 1 is not filled here and serves as the target of the pile move; cells 2 and 3 hold
        // 7 and 6 of 10 for the split.
        std::vector<KivaItemInstance>& items = app.world.openContainer.items;
        items[0] = item(5, 1);
        items[2] = item(5, 7, 10);
        items[3] = item(5, 6, 10);
    };
    auto command = [](const char* name) {
        // The returned function keeps only the pointer, which is fine for the string literals
        // passed here but would not be for a temporary string.
        return [name](KivaApplication& app) { return app.runtime.commandDispatcher(name); };
    };
    const std::vector<Case> cases = {
        {"equip",
         [&](KivaApplication& app) {
             app.playerItems.bag[0] = item(wearableIndex(app), 1);
             KivaItemActionContext c = context(app);
             return equipItem(c, 0, "macro");
         },
         "OK",
         "DI0",
         {"VB", "VM"}},
        {"unequip",
         [&](KivaApplication& app) {
             // The item needs a free cell; with a full bag the request would be refused before it
             // is sent.
             app.playerItems.bag.fill(KivaItemInstance{});
             app.playerItems.equipment[4] = item(wearableIndex(app), 1);
             KivaItemActionContext c = context(app);
             return unequipItem(c, 4);
         },
         "OK",
         "DP4",
         {"VB", "VM"}},
        {"move",
         [&](KivaApplication& app) {
             app.playerItems.bag[0] = item(5, 1);
             app.playerItems.bag[1] = KivaItemInstance{};
             KivaItemActionContext c = context(app);
             return moveItemInBag(c, 0, 0, 1, app.playerItems.bag[0]);
         },
         "-ERR",
         "MB00:1:1",
         {"VB"}},
        {"split",
         [&](KivaApplication& app) {
             app.playerItems.bag[2] = item(5, 7, 10);
             app.playerItems.bag[3] = item(5, 6, 10);
             KivaItemActionContext c = context(app);
             // The confirm acts on the state the opening has set up, so it runs only if the window
             // opened.
             return openStackSplitWindow(c, 0, 2, 3, app.playerItems.bag[2], &app.playerItems.bag[3]) &&
                    app.runtime.commandDispatcher("game:item_stack_split_confirm");
         },
         "OK",
         "MB02:",
         {"VB"}},
        {"tool", [](KivaApplication& app) { return useToolOnCell(app.game, 2, 5, 6); }, "OK", "UM", {"ST", "VB"}},
        {"shop buy",
         [](KivaApplication& app) {
             // Sets by hand the state that a talk with an open shop would leave, as the command is
             // given no item or cell of its own.
             KivaNpcTalkState& talk = app.game.npcTalk;
             talk.shopOpen = true;
             talk.npcCellX = 9;
             talk.npcCellY = 8;
             talk.buyItem = 5;
             return runShopCommand(app.game, "game:shop_buy");
         },
         "OK",
         "BI",
         {"ST", "VB"}},
        {"drop gold",
         [&](KivaApplication& app) {
             pile(app);
             app.dropGoldAmount = 50;
             // A taken drop also sets the amount back to 0, which is part of the case's result.
             return app.runtime.commandDispatcher("game:drop_gold") && app.dropGoldAmount == 0;
         },
         "OK",
         "DG86:63:50",
         {"ST", "VB", "VG"}},
        {"rise", command("game:restore_player"), "OK", "RS", {"ST", "VB"}},
        {"make at the bench", command("game:item_creation_ok"), "OK", "CI", {"ST", "VB"}},
        {"inventory refresh", command("game:inventory_refresh"), "", "", {"VB", "VM"}},
        {"view bag", command("view_bag"), "", "", {"VB"}},
        {"view worn", command("view_on_man"), "", "", {"VM"}},
        {"steal",
         [](KivaApplication& app) {
             // A press on the first cell of a bag grid shown with the other player's bag.
             KivaUiRuntime& rt = app.runtime;
             // The bag window has to be shown before its zone's rectangle is asked for below.
             setWindowVisible(rt, "bag", true, false);
             const auto* bag = rt.windows.at(static_cast<std::size_t>(findWindowIndex(rt, "bag"))).definition;
             app.otherItems.bag.fill(item(5, 1));
             app.game.itemViews.stealTarget = 1002;
             KivaUiCommandSource source;
             source.window = bag;
             source.zone = findZoneByName(rt, "bag", "bag_items", nullptr);
             source.zoneRect = zoneRectOf(app, "bag", "bag_items");
             // 4 in from the corner lies in the first cell; the other player's bag has an item in
             // each cell, so there is something to take.
             source.point = {source.zoneRect.left + 4.f, source.zoneRect.top + 4.f};
             source.hasPoint = true;
             source.hasZoneRect = true;
             rt.commandSource = source;
             // The target must be cleared once the theft is taken.
             return rt.commandDispatcher("game:steal_item") && !app.game.itemViews.stealTarget;
         },
         "OK",
         "TI",
         {"VB"}},
        {"pile move",
         [&](KivaApplication& app) {
             pile(app, 2);
             KivaItemActionContext c = context(app);
             // Container 2 here, against 0 for the bag, which gives the first digit of MB20; the
             // refresh is then VG for the pile and not VB for the bag.
             return moveItemInBag(c, 2, 0, 1, app.world.openContainer.items[0]);
         },
         "-ERR",
         "MB20:1:1",
         {"VG"}},
        {"pile split",
         [&](KivaApplication& app) {
             pile(app, 2);
             std::vector<KivaItemInstance>& items = app.world.openContainer.items;
             KivaItemActionContext c = context(app);
             return openStackSplitWindow(c, 2, 2, 3, items[2], &items[3]) &&
                    app.runtime.commandDispatcher("game:item_stack_split_confirm");
         },
         "OK",
         "MB22:3:",
         {"VG"}},
        {"drop on the pile",
         [&](KivaApplication& app) {
             pile(app);
             app.playerItems.bag[6] = item(5, 1);
             KivaItemActionContext c = context(app);
             return dropItemToGround(c, 6);
         },
         "OK",
         "DR86:63:6",
         {"VG"}},
        {"pick up",
         [&](KivaApplication& app) {
             pile(app);
             KivaItemActionContext c = context(app);
             return getItemFromGround(c, 0);
         },
         "OK",
         "GI86:63:0",
         {"VB", "VG"}},
        {"stat points",
         [](KivaApplication& app) {
             // One point handed out and none left over. The stats must be held already, or the
             // case reads as not done; after the answer the allocation may not stay pending.
             KivaStatAllocation& allocation = app.game.statAllocation;
             allocation.deltas[0] = 1;
             allocation.freeStatPoints = 0;
             allocation.freeSkillPoints = 0;
             return app.world.stats && app.runtime.commandDispatcher("game:stats_apply_fp") && !allocation.pending;
         },
         "OK",
         "FP",
         {"ST"}},
        {"stats window",
         [](KivaApplication& app) {
             return openRuntimeWindow(app.runtime, findWindowIndex(app.runtime, "stats"), std::nullopt, true, true);
         },
         "",
         "",
         {"ST"}},
        {"own showcase", command("game:trade_open_own"), "", "", {"VS"}},
    };
    // Each case's replies name it: the bag holds an item in slot 7 on, the
    // stats, totals, pile and showcase carry numbers of its own.
    auto shownOf = [&](KivaApplication& app, std::size_t i, const std::string& code) {
        // The number is the case's index. Markers start at bag slot 7 because the cases fill slots
        // 0 to 6 themselves. The last of the twenty cases uses slot 26; from index 23 on the
        // marker would lie beyond slot 29.
        const int n = static_cast<int>(i);
        if (code == "VB") return app.playerItems.bag[i + 7].StdIdx == 5;
        if (code == "ST") return app.world.stats && app.world.stats->values[kStatHp] == 100 + n;
        if (code == "VM") return app.itemCounters == std::array<int, 3>{n + 1, n + 2, n + 3};
        if (code == "VG") return app.world.openContainer.open && app.world.openContainer.items.at(0).StdIdx == 40 + n;
        if (code == "VS") return app.game.trade.ownSlots[0].present && app.game.trade.ownSlots[0].price == 300 + n;
        // An unknown code never counts as shown, so a mistyped refresh keeps its step waiting and
        // does not pass unnoticed.
        return false;
    };
    auto allShown = [&](KivaApplication& app, std::size_t i) {
        return std::all_of(cases[i].refreshes.begin(), cases[i].refreshes.end(),
                           [&](const std::string& code) { return shownOf(app, i, code); });
    };
    // The "?" can only be replaced by the waiting step, so a case whose step never ran fails the
    // check for an empty status.
    struct Seen {
        bool done = false;
        std::vector<std::string> shownAtOnce;
        std::vector<std::string> sent;
        std::string statsStatus = "?";
    };
    // Sized once before the steps are built, so they can write into their own element by index.
    std::vector<Seen> seen(cases.size());
    std::vector<AppStep> steps;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The index is captured by value, since the loop has moved on by the time the step runs;
        // the rest is captured by reference and outlives inGame.
        steps.push_back([&, i](KivaApplication& app) {
            const Case& k = cases[i];
            const std::string n = std::to_string(i);
            std::string bag;
            // For case 0 this writes seven empty cells, which puts the item into slot 7.
            for (std::size_t slot = 0; slot < i + 7; ++slot) bag += "0:0#";
            peer.setReply("VB", PeerReply::ofText(bag + "5:1\r\n"));
            peer.setReply("ST", PeerReply::ofText(statsReply(100 + static_cast<int>(i), 50) + "\r\n"));
            // Each total with its ":" after it, as the server writes them.
            std::string worn;
            for (int slot = 0; slot < 9; ++slot) worn += "0:0#";
            peer.setReply("VM", PeerReply::ofText(worn + std::to_string(i + 1) + ":" + std::to_string(i + 2) + ":" +
                                                  std::to_string(i + 3) + ":\r\n"));
            // For case 1 the pile's first cell gets index 41, and the showcase below offers index
            // 41 at a price of 301.
            peer.setReply("VG", PeerReply::ofText("0#" + std::to_string(40 + i) + ":1\r\n"));
            peer.setReply("VS",
                          PeerReply::ofText("OK:" + std::to_string(40 + i) + ":" + std::to_string(300 + i) + ":\r\n"));
            // The codes are all given this case's answer, so no answer from the case before stays
            // in force.
            for (const char* code : {"DI", "DP", "MB", "UM", "BI", "DG", "RS", "CI", "TI", "DR", "GI", "FP"})
                peer.setReply(code, PeerReply::ofText(k.reply + "\r\n"));
            mark();
            seen[i].done = k.run(app);
            // Checked before the step ends, when the frame loop has had no chance to show a reply;
            // a code found here means that the action waited for it.
            for (const std::string& code : k.refreshes)
                if (shownOf(app, i, code)) seen[i].shownAtOnce.push_back(code);
            return true;
        });
        steps.push_back([&, i](KivaApplication& app) {
            // Taken anew on each try until the replies are shown, so the last list is the full
            // one. The next case starts only then, which keeps late lines from falling behind its
            // mark.
            seen[i].sent = sentSinceMark();
            seen[i].statsStatus = app.game.statAllocation.statusText;
            return allShown(app, i);
        });
    }
    inGame([](KivaApplication&) {}, steps);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& k = cases[i];
        EXPECT_TRUE(seen[i].done) << k.name;
        EXPECT_EQ(seen[i].shownAtOnce, std::vector<std::string>{}) << k.name << ": the action waited for these";
        std::vector<std::string> sent = seen[i].sent;
        if (!k.line.empty()) {
            ASSERT_FALSE(sent.empty()) << k.name;
            // rfind with position 0 looks only at the start, so this is a prefix test: "MB02:"
            // accepts a split of any count.
            EXPECT_EQ(sent.front().rfind(k.line, 0), 0u) << k.name << ": " << sent.front();
            // Removed so that only refreshes are left; a second line of the action itself would
            // then fail the comparison.
            sent.erase(sent.begin());
        }
        // Each refresh once, after the action's own line.
        std::vector<std::string> refreshes;
        for (const std::string& line : sent) refreshes.push_back(line.substr(0, 2));
        std::sort(refreshes.begin(), refreshes.end());
        EXPECT_EQ(refreshes, k.refreshes) << k.name;
        EXPECT_EQ(seen[i].statsStatus, "") << k.name;
    }
}

// A stats reply from the background sender that does not parse leaves the
// stats window saying so, as the reply read at once did; the next good one
// clears it.
TEST_F(ItemsApp, AFailedStatsReplyFromTheSenderStillSaysSoInTheStatsWindow) {
    const std::string failed = "Не удалось получить параметры (ST)";
    std::string afterFailure, afterGood;
    bool failedAtOnce = true;
    inGame(
        [&](KivaApplication& app) {
            // A refusal holds no stats to parse, so it stands in for a broken reply.
            peer.setReply("ST", PeerReply::ofText("-ERR\r\n"));
            mark();
            EXPECT_TRUE(
                openRuntimeWindow(app.runtime, findWindowIndex(app.runtime, "stats"), std::nullopt, true, true));
            // Read before the first frame after the opening; the message being there already would
            // mean that the opening waited for the reply.
            failedAtOnce = app.game.statAllocation.statusText == failed;
        },
        {[&](KivaApplication& app) {
             // Both must hold in the same try: the message is shown and ST was asked for exactly
             // once.
             afterFailure = app.game.statAllocation.statusText;
             return sentSinceMarkOf("ST") == 1 && afterFailure == failed;
         },
         [&](KivaApplication& app) {
             // The good reply must be in place before the points are applied, because the stats
             // request that follows a taken FP fetches it.
             peer.setReply("ST", PeerReply::ofText(statsReply(111, 50) + "\r\n"));
             app.game.statAllocation.deltas[0] = 1;
             app.game.statAllocation.freeStatPoints = 0;
             app.game.statAllocation.freeSkillPoints = 0;
             peer.setReply("FP", PeerReply::ofText("OK\r\n"));
             return app.runtime.commandDispatcher("game:stats_apply_fp");
         },
         [&](KivaApplication& app) {
             // Copied on each try, so the value kept is from the moment the new stats, with 111,
             // are in place.
             afterGood = app.game.statAllocation.statusText;
             return app.world.stats && app.world.stats->values[kStatHp] == 111;
         }});
    EXPECT_FALSE(failedAtOnce) << "the window's opening waited for the stats";
    EXPECT_EQ(afterFailure, failed);
    EXPECT_EQ(afterGood, "");
}

}  // namespace
