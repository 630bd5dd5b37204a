// The item commands in the running client against a loopback game server:
// what is refused before anything is sent, the stack split window's numbers
// and the line it sends, and a move the server answers with its rejection
// marker still counting as done.
#include "app/item_drag.hpp"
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

const std::string kCannotDo = "Вы не можете этого сделать";
const std::string kListed = "Вещь выставлена на продажу";

TEST_F(ItemsApp, SlotsOutsideTheBagListedSlotsAndAFullBagSendNothing) {
    struct Case {
        const char* name;
        std::function<bool(KivaApplication&, KivaItemActionContext&)> run;
        bool result;
        std::string notice;
    };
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
             return moveItemInBag(c, 0, 4, 5, app.playerItems.bag[4]);
         },
         false, kListed},
        {"unequip into a full bag",
         [](KivaApplication& app, KivaItemActionContext& c) {
             for (KivaItemInstance& slot : app.playerItems.bag) slot = item(wearableIndex(app), 1);
             app.playerItems.equipment[0] = item(wearableIndex(app), 1);
             return unequipItem(c, 0);
         },
         true, kCannotDo},
    };
    std::vector<std::string> sent;
    inGame([&](KivaApplication& app) {
        ASSERT_GT(wearableIndex(app), 0);
        app.playerItems.bag[4] = item(wearableIndex(app), 1);
        app.game.trade.ownSlots[2].present = true;
        app.game.trade.ownSlots[2].bagSlot = 4;
        mark();
        for (const Case& k : cases) {
            app.statusFeed.lines.clear();
            KivaItemActionContext context = itemActionContextOf(app.game);
            EXPECT_EQ(k.run(app, context), k.result) << k.name;
            EXPECT_EQ(lastNoticeOf(app), k.notice) << k.name;
        }
        EXPECT_EQ(app.playerItems.equipment[0].StdIdx, wearableIndex(app));  // nothing taken off
        sent = sentSinceMark();
    });
    EXPECT_TRUE(sent.empty()) << sent.front();
}

TEST_F(ItemsApp, EquipFromAWindowWithoutEquipmentIsFalseAndFromAnotherBagGridDoesNothing) {
    bool fromBag = true, fromOtherGrid = false;
    std::vector<std::string> sent;
    inGame([&](KivaApplication& app) {
        KivaUiRuntime& rt = app.runtime;
        const auto* bag = rt.windows.at(static_cast<std::size_t>(findWindowIndex(rt, "bag"))).definition;
        const auto* equip = rt.windows.at(static_cast<std::size_t>(findWindowIndex(rt, "equip"))).definition;
        ASSERT_TRUE(bag && equip);
        KivaUiZoneDefinition otherGrid;
        otherGrid.kind = KivaUiZoneKind::inventory_full;
        otherGrid.inventory_source = 1;
        app.playerItems.bag[0] = item(wearableIndex(app), 1);
        mark();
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
        EXPECT_FALSE(rt.commandSource.has_value());
        sent = sentSinceMark();
    });
    EXPECT_FALSE(fromBag);
    EXPECT_TRUE(fromOtherGrid);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ItemsApp, SplittingSevenOntoSixOfTenMovesFourAndTheNudgesClampIt) {
    peer.setReply("MB", PeerReply::ofText("OK\r\n"));
    std::vector<int> moves;
    std::vector<std::string> sent;
    bool confirmed = false, windowAfter = true;
    inGame([&](KivaApplication& app) {
        KivaCharacterItems& items = app.playerItems;
        items.bag[2] = item(5, 7, 10);
        items.bag[3] = item(5, 6, 10);
        KivaItemActionContext context = itemActionContext(app);
        ASSERT_TRUE(openStackSplitWindow(context, 0, 2, 3, items.bag[2], &items.bag[3]));
        EXPECT_TRUE(isWindowOpen(app.runtime, "stack_split"));
        moves.push_back(stackSplitState().moveCount);
        EXPECT_TRUE(app.runtime.commandDispatcher("game:item_stack_split_nudge_right"));
        moves.push_back(stackSplitState().moveCount);
        EXPECT_TRUE(app.runtime.commandDispatcher("game:item_stack_split_nudge_left"));
        moves.push_back(stackSplitState().moveCount);
        mark();
        confirmed = app.runtime.commandDispatcher("game:item_stack_split_confirm");
        windowAfter = isWindowOpen(app.runtime, "stack_split");
        sent = sentSinceMark();
    });
    EXPECT_EQ(moves, (std::vector<int>{4, 4, 3}));
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(windowAfter);
    EXPECT_EQ(sent, (std::vector<std::string>{"MB02:3:3", "VB"}));
}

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
            ASSERT_TRUE(openStackSplitWindow(context, 0, 0, 1, k.source, nullptr));
            maxima.push_back(stackSplitState().maxStack);
            EXPECT_EQ(stackSplitState().moveCount, 5);
        }
        EXPECT_TRUE(app.runtime.commandDispatcher("game:item_stack_split_cancel"));
        closed = !isWindowOpen(app.runtime, "stack_split") && !stackSplitState().active;
    });
    EXPECT_EQ(maxima, (std::vector<int>{999, 99, 99, 0}));
    EXPECT_TRUE(closed);
}

TEST_F(ItemsApp, AMoveAnsweredWithTheRejectionMarkerCountsAsDoneAndTheBagIsAskedFor) {
    peer.setReply("MB", PeerReply::ofText("-ERR\r\n"));
    bool moved = false;
    KivaItemInstance to;
    std::vector<std::string> sent;
    inGame([&](KivaApplication& app) {
        app.playerItems.bag[0] = item(5, 1);
        app.playerItems.bag[1] = KivaItemInstance{};
        mark();
        KivaItemActionContext context = itemActionContext(app);
        moved = moveItemInBag(context, 0, 0, 1, app.playerItems.bag[0]);
        sent = sentSinceMark();
    });
    EXPECT_TRUE(moved);
    EXPECT_EQ(sent, (std::vector<std::string>{"MB00:1:1", "VB"}));
}

}  // namespace

namespace {

// A catalog item that is used from the bag, not aimed at the map.
int usableIndex(const KivaApplication& app) {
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
            peer.setReply("UI", PeerReply::ofText("-ERR\r\n"));
            mark();
            EXPECT_FALSE(useItem(context, 3));
            EXPECT_EQ(lastNoticeOf(app), "Вы не смогли использовать этот предмет");
            EXPECT_EQ(sentSinceMark(), std::vector<std::string>{"UI3:0"});

            EXPECT_TRUE(openOwnShowcase(app.game));
            // The refreshed bag still holds the item in slot 3 and one more in slot 5.
            const std::string u = std::to_string(usable);
            peer.setReply("VB", PeerReply::ofText("0:0#0:0#0:0#" + u + ":2#0:0#" + u + ":1\r\n"));
            peer.setReply("ST", PeerReply::ofText(statsReply(120, 50) + "\r\n"));
            peer.setReply("UI", PeerReply::ofText("OK\r\n"));
            app.world.stats.reset();
            mark();
            context = itemActionContextOf(app.game);
            EXPECT_TRUE(useItem(context, 3));
            sentByUse = sentSinceMark();
            bagAtOnce = app.playerItems.bag[5].StdIdx == usable;
            statsAtOnce = app.world.stats.has_value();
        },
        {[&](KivaApplication& app) { return app.playerItems.bag[5].StdIdx == usable && app.world.stats.has_value(); }});
    ASSERT_FALSE(sentByUse.empty());
    EXPECT_EQ(sentByUse.front(), "UI3:0");
    EXPECT_FALSE(bagAtOnce) << "the use waited for the bag";
    EXPECT_FALSE(statsAtOnce) << "the use waited for the stats";
    // The peer received each refresh once, after the use.
    std::vector<std::string> refreshes;
    for (const std::string& line : sentSinceMark())
        if (line != "UI3:0" && line.rfind("VR", 0) != 0) refreshes.push_back(line.substr(0, 2));
    std::sort(refreshes.begin(), refreshes.end());
    EXPECT_EQ(refreshes, (std::vector<std::string>{"ST", "VB", "VS"}));
}

TEST_F(ItemsApp, TakingOffAnItemMovesItToTheBagAndARefusalPutsItBack) {
    const struct {
        const char* reply;
        bool inBag;
        std::vector<std::string> sent;
    } cases[] = {{"-ERR", false, {"DP4"}}, {"OK", true, {"DP4", "VB", "VM"}}};
    inGame([&](KivaApplication& app) {
        const int wearable = wearableIndex(app);
        for (const auto& k : cases) {
            app.playerItems.bag.fill(KivaItemInstance{});
            app.playerItems.equipment[4] = item(wearable, 1);
            // After an accepted DP the server's bag holds the item.
            peer.setReply("VB", PeerReply::ofText(std::to_string(wearable) + "\r\n"));
            peer.setReply("VM", PeerReply::ofText("0#0#0#0#0#0#0#0#0#1:2:3\r\n"));
            peer.setReply("DP", PeerReply::ofText(std::string(k.reply) + "\r\n"));
            mark();
            KivaItemActionContext context = itemActionContextOf(app.game);
            EXPECT_TRUE(unequipItem(context, 4)) << k.reply;
            EXPECT_EQ(sentSinceMark(), k.sent) << k.reply;
            EXPECT_EQ(app.playerItems.bag[0].StdIdx == wearable, k.inBag) << k.reply;
            EXPECT_EQ(app.playerItems.equipment[4].StdIdx == wearable, !k.inBag) << k.reply;
        }
    });
}

}  // namespace
