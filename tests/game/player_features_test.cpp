// The dialogue with a non-player character, its shop, the item creation
// bench, the stat points, the friends list and tools used on the map,
// against a loopback game server: what the server receives, what the state
// holds afterwards and the notices the player sees.
#include "game/commands/playfield_actions.hpp"
#include "game/features/tool_use.hpp"
#include "game/commands/text_variable.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/core/item_drag_state.hpp"
#include "game/core/world_view.hpp"
#include "game/features/friends_actions.hpp"
#include "game/features/npc_shop_commands.hpp"
#include "game/features/stats_panel.hpp"
#include "game/game.hpp"
#include "net/game_session.hpp"
#include "net/npc_requests.hpp"
#include "platform/code_pages.hpp"
#include "net/world_peer_fixture.hpp"
#include "render/status_feed.hpp"
#include "support/wire_peer.hpp"
#include "ui_runtime/runtime_fixture.hpp"
#include "world/character_items.hpp"
#include "world/player_stats.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Each test drives the real game code through a session logged in to a loopback peer. SetUp links
// the game to the fixture's feed, world, bag, drag state and UI runtime, so a command can be
// checked from three sides: the request lines the peer recorded, the state left in those objects
// and the notices in the feed. Replies are scripted per request code before the call that needs
// them. The peer's log keeps growing through a test, so loops compare counts taken before and
// after a step, while the feed is cleared by hand.
class PlayerFeatures : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty string means the login went through. A fatal failure here keeps the test body
        // from running on a session without a peer.
        ASSERT_EQ(loginToPeer(session, peer), "");
        // Codes a test does not script get a plain OK, so a test sets replies just for the
        // requests it is about.
        peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
        // Stats are asked for again after some commands, so ST needs a whole stats record instead
        // of the default OK.
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        game.noticeFeed = &feed;
        game.world = &world;
        // Openness is checked at every call, so a session that closes during a test is seen as
        // null instead of a stale pointer.
        game.appLinks.connectedSession = [this] { return session.isOpen() ? &session : nullptr; };
        game.appLinks.storePlayerStats = [this](const KivaPlayerStats& stats) { world.stats = stats; };
        game.appLinks.playerItems = &items;
        game.appLinks.itemDrag = &drag;
        game.appLinks.runtime = ui.rt.get();
    }
    // The lines of one request code, without their CR LF.
    std::vector<std::string> sent(const std::string& code) const {
        std::vector<std::string> out;
        // rfind with position 0 matches at the start of the line alone, so a code that turns up
        // inside the arguments is not counted. Dropping two characters relies on each recorded
        // line ending in CR LF.
        for (const std::string& line : peer.lines())
            if (line.rfind(code, 0) == 0) out.push_back(line.substr(0, line.size() - 2));
        return out;
    }
    // Texts come in feed order and cover everything since the feed was last cleared.
    std::vector<std::string> notices() const {
        std::vector<std::string> texts;
        for (const KivaStatusFeedLine& line : feed.lines) texts.push_back(line.text);
        return texts;
    }
    // Sets up an open dialogue without a GT exchange, so the GT count stays untouched. The cell
    // 86:60 is the one later VA and GT lines must carry.
    void openDialogue(std::vector<KivaNpcDialogueAnswer> answers) {
        game.npcTalk.dialogueOpen = true;
        game.npcTalk.npcCellX = 86;
        game.npcTalk.npcCellY = 60;
        game.npcTalk.answers = std::move(answers);
    }

    // Members are destroyed in reverse order, so the session goes before the peer it is connected
    // to.
    WirePeer peer;
    KivaGameSession session;
    KivaGame game;
    KivaStatusFeed feed;
    KivaWorldView world;
    KivaCharacterItems items;
    KivaItemDragState drag;
    Fixture ui;
};

// Compared as UTF-8: notices are kept in UTF-8 even though the server's dialogue text is
// Windows-1251.
const std::string kCannotDo = "Вы не можете этого сделать";

// Replies of the dialogue come in Windows-1251.
std::string cp(const std::string& utf8) { return utf8ToCp1251(utf8.data(), utf8.size()); }

TEST_F(PlayerFeatures, ANpcPressSendsGtWithItsCellAndShowsThePage) {
    // The fields are the name, five text lines and then pairs of answer text and action. Here two
    // text lines are filled and three are empty, which is why four semicolons stand before the
    // first answer.
    peer.setReply("GT", PeerReply::ofText(cp("Старик;Здравствуй;путник;;;;Купить;20;Пока;0") + "\r\n"));
    EXPECT_TRUE(openNpcDialogue(game, &session, 86, 60));
    EXPECT_EQ(sent("GT"), std::vector<std::string>{"GT86:60:1:1:0:"});
    EXPECT_TRUE(game.npcTalk.dialogueOpen);
    EXPECT_EQ(textVariable(game, "NpcTalk.Name"), "Старик");
    // The filled lines are joined with a line feed, and the three empty ones leave no trailing
    // breaks.
    EXPECT_EQ(textVariable(game, "NpcTalk.Text"), "Здравствуй\nпутник");
    // There are three answers although the reply carries two: the unused place stays in the list
    // with an empty text.
    ASSERT_EQ(game.npcTalk.answers.size(), 3u);
    EXPECT_EQ(game.npcTalk.answers[0].text, "Купить");
    EXPECT_EQ(game.npcTalk.answers[0].action, 20);
    EXPECT_EQ(game.npcTalk.answers[2].text, "");
}

TEST_F(PlayerFeatures, APageThatDoesNotReadOpensNothingAndSaysSo) {
    // A blank page is treated like a refusal: the same notice, and no dialogue.
    for (const char* reply : {"-ERR1", " \t", "-ERR"}) {
        SCOPED_TRACE(reply);
        feed.lines.clear();
        // Each reply starts from a closed dialogue, so a state left by the one before cannot hide
        // a failure.
        game.npcTalk = {};
        peer.setReply("GT", PeerReply::ofText(std::string(reply) + "\r\n"));
        EXPECT_FALSE(openNpcDialogue(game, &session, 86, 60));
        EXPECT_FALSE(game.npcTalk.dialogueOpen);
        EXPECT_EQ(notices(), std::vector<std::string>{kCannotDo});
    }
}

TEST_F(PlayerFeatures, AnAnswerActsByItsActionAndTheShopOpensOnlyWhenItsListReads) {
    struct Case {
        int action;
        const char* shopReply;
        bool shopOpen;
        std::size_t shopLines;
        std::size_t pageLines;
    };
    // Action 0 sends nothing, 20 asks for the shop list and 3 asks for another page. The list
    // \"5:1x0\" still opens the shop despite its odd price, while a blank list or an error sends
    // the VA but leaves the shop closed.
    const std::vector<Case> cases = {
        {0, "5:100", false, 0, 0}, {20, "5:100:7:250", true, 1, 0}, {20, "5:1x0", true, 1, 0},
        {20, " ", false, 1, 0},    {20, "-ERR1", false, 1, 0},      {3, "5:100", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " " + c.shopReply);
        // The log holds the lines of earlier cases too, so the checks use the difference from
        // these counts.
        const std::size_t vaBefore = sent("VA").size(), gtBefore = sent("GT").size();
        game.npcTalk = {};
        // The answer under test stands second, so choosing index 1 also shows that the index picks
        // the answer and not merely the first one.
        openDialogue({{"Первый", 1}, {"Выбор", c.action}});
        peer.setReply("VA", PeerReply::ofText(std::string(c.shopReply) + "\r\n"));
        peer.setReply("GT", PeerReply::ofText(cp("Старик;Дальше;;;;;Назад;1") + "\r\n"));
        // The choice counts as handled even when the shop list is refused, so the result alone
        // does not tell whether a shop opened.
        EXPECT_TRUE(npcTalkSelect(game, 1));
        EXPECT_EQ(sent("VA").size() - vaBefore, c.shopLines);
        EXPECT_EQ(sent("GT").size() - gtBefore, c.pageLines);
        EXPECT_EQ(game.npcTalk.shopOpen, c.shopOpen);
        // The dialogue is emptied before the list is asked for, whatever comes back.
        if (c.action == 20) {
            EXPECT_FALSE(game.npcTalk.dialogueOpen);
            EXPECT_TRUE(game.npcTalk.answers.empty());
        }
    }
    EXPECT_EQ(sent("VA")[0], "VA86:60");
    // The third field is the page asked for, taken from the answer's action 3.
    EXPECT_EQ(sent("GT").back(), "GT86:60:3:1:1:");
    // This reads the state left by the last case, since every case starts by resetting npcTalk.
    // Keep the action 3 case at the end of the table.
    EXPECT_EQ(game.npcTalk.dialoguePage, 3);
}

TEST_F(PlayerFeatures, TheShopListFillsTheGoodsAndThePricesReadWithTheirCurrency) {
    openDialogue({{"Торговать", 20}});
    // Item and price alternate, so the reply gives item 100 at 50 and item 101 at 75.
    peer.setReply("VA", PeerReply::ofText("100:50:101:75\r\n"));
    ASSERT_TRUE(npcTalkSelect(game, 0));
    EXPECT_EQ(game.npcTalk.shopItems[0], 100);
    EXPECT_EQ(game.npcTalk.shopPrices[0], 50);
    EXPECT_EQ(game.npcTalk.shopItems[1], 101);
    EXPECT_EQ(game.npcTalk.shopPrices[1], 75);
    // Places the list does not fill must hold 0, up to the last of the 30.
    for (std::size_t i = 2; i < 30; ++i) EXPECT_EQ(game.npcTalk.shopItems[i], 0) << i;
    KivaNpcTalkState& talk = game.npcTalk;
    talk.buyPrice = 40;
    talk.sellSlot = 3;
    talk.sellPrice = 12;
    // The currency flag belongs to the sell price: 12 reads as \"12cr\" and its gp key turns
    // empty, while the buy price of 40 stays in gp.
    talk.sellInCredits = true;
    const std::vector<std::pair<const char*, std::string>> keys = {{"Shop.SellPrice", "12cr"},
                                                                   {"Shop.SellPriceCr", "12cr"},
                                                                   {"Shop.SellPriceGp", ""},
                                                                   {"Shop.BuyPriceGp", "40gp"},
                                                                   {"Shop.BuyPriceCr", ""}};
    // An empty text is still an answer: a key without a value would come back as nullopt and fail
    // the comparison with \"\".
    for (const auto& [key, text] : keys) EXPECT_EQ(textVariable(game, key), text) << key;
    // With no slot on offer the price text is empty, even though sellPrice still holds 12.
    talk.sellSlot = -1;
    EXPECT_EQ(textVariable(game, "Shop.SellPrice"), "");
}

// The requests are called directly here, below the dialogue and shop code, to check the error text
// and the parsed flag that this code would otherwise turn into a notice.
TEST_F(PlayerFeatures, RepliesThatDoNotReadKeepTheirBadPayloadError) {
    KivaDialoguePageReply page;
    KivaShopListReply list;
    KivaSellPriceReply offer;
    // Starts as true so that the first failing request has to clear it.
    bool parsed = true;
    peer.setReply("GT", PeerReply::ofText(" \t\r\n"));
    EXPECT_EQ(requestDialoguePage(session, 1, 2, 1, 1, 0, page, parsed).error, "Bad GT payload");
    EXPECT_FALSE(parsed);
    peer.setReply("VA", PeerReply::ofText(" \r\n"));
    EXPECT_EQ(requestShopList(session, 1, 2, list, parsed).error, "Bad VA payload");
    EXPECT_FALSE(parsed);
    // A lone letter without a number does not read as a price.
    peer.setReply("PR", PeerReply::ofText("c\r\n"));
    EXPECT_EQ(requestSellPrice(session, 1, 2, 3, offer, parsed).error, "Bad PR payload");
    EXPECT_FALSE(parsed);
    EXPECT_EQ(sent("PR").back(), "PR1:2:3");
}

TEST_F(PlayerFeatures, AStackOfThreeOnTheBenchLeavesTwoAndCancelGivesThree) {
    KivaUiProfile profile;
    KivaUiWindowDefinition bench = window("bench", 300, 200);
    // The window is placed at 100,100 below, so a zone's screen position is its own offset plus
    // 100.
    bench.zones.push_back(zone("bench_places", 10, 10, 150, 50, KivaUiZoneKind::item_creation_bench));
    bench.zones.push_back(zone("inv_2", 10, 80, 40, 40, KivaUiZoneKind::inventory_slot));
    profile.windows.push_back(bench);
    ui.load(profile);
    ASSERT_TRUE(ui.open("bench"));
    ui.put("bench", 100, 100, 300, 200);
    // Three units in slot 2, the slot the zone inv_2 shows.
    items.bag[2].StdIdx = 41;
    items.bag[2].Count = 3;
    // The command source keeps raw pointers, so they must point into the runtime's own profile and
    // not at the local copy it was loaded from.
    const KivaUiWindowDefinition& def = ui.rt->profile.windows[0];
    KivaUiCommandSource source;
    source.window = &def;
    source.zone = &def.zones[1];
    // The zone's offset 10,80 puts its corner at 110,180, and at 40 by 40 it ends at 150,220, so
    // the point 125,195 lies inside it.
    source.point = {125.f, 195.f};
    source.hasPoint = true;
    source.zoneRect = {110.f, 180.f, 40.f, 40.f};
    source.hasZoneRect = true;
    // Stands in for the click that would have started the command and tells it which slot is
    // meant.
    ui.rt->commandSource = source;
    ASSERT_TRUE(isZoneKindOpen(*ui.rt, KivaUiZoneKind::item_creation_bench));
    // One unit moves per command: the stack goes from 3 to 2, and the first bench place remembers
    // the item and the slot it came from.
    EXPECT_TRUE(runShopCommand(game, "game:item_creation_place"));
    EXPECT_EQ(items.bag[2].Count, 2);
    EXPECT_EQ(drag.bench[0].itemIndex, 41);
    EXPECT_EQ(drag.bench[0].originSlot, 2);
    // The command uses up its source, so a later command cannot act on the same click again.
    EXPECT_FALSE(ui.rt->commandSource.has_value());
    // Cancel follows originSlot back to the bag, so 2 becomes 3. An empty place is marked by item
    // 0 and origin slot 99.
    EXPECT_TRUE(runShopCommand(game, "game:item_creation_cancel"));
    EXPECT_EQ(items.bag[2].Count, 3);
    EXPECT_EQ(drag.bench[0].itemIndex, 0);
    EXPECT_EQ(drag.bench[0].originSlot, 99);
    // Placing and cancelling are local: no CI request goes out for either.
    EXPECT_TRUE(sent("CI").empty());
}

TEST(BenchUnitReturn, AUnitGoesBackOnlyToAnEmptySlotOrOntoItsOwnItem) {
    struct Case {
        int slot, slotItem, slotCount, unit;
        bool taken;
        int itemAfter, countAfter;
    } cases[] = {
        {3, 0, 0, 41, true, 41, 1},    // empty slot: a fresh unit
        {3, 41, 2, 41, true, 41, 3},   // the same item: one more
        {3, 52, 2, 41, false, 52, 2},  // another item stays
        {3, 0, 0, 0, false, 0, 0},     // no item: nothing appears
        {30, 0, 0, 41, false, 0, 0},   // past the bag: slot 29 stays empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + "/" + std::to_string(c.slotItem) + "/" + std::to_string(c.unit));
        KivaCharacterItems items;
        // Slot 30 would index past the bag, so that case watches slot 29 instead. The function
        // under test still gets the unclamped 30.
        const std::size_t at = static_cast<std::size_t>(std::min(c.slot, 29));
        items.bag[at].StdIdx = c.slotItem;
        items.bag[at].Count = c.slotCount;
        KivaItemInstance unit;
        unit.StdIdx = c.unit;
        // The result tells the caller whether the unit found a place. When it is false the slot
        // must be left exactly as it was.
        EXPECT_EQ(returnItemToBagSlot(items, c.slot, unit), c.taken);
        EXPECT_EQ(items.bag[at].StdIdx, c.itemAfter);
        EXPECT_EQ(items.bag[at].Count, c.countAfter);
    }
}

TEST_F(PlayerFeatures, StatPointsGoOutOnlyWhenAllAreSpentAndTheAnswerDecidesTheRest) {
    struct Case {
        const char* name;
        int freePoints;
        int delta;
        const char* fpReply;
        std::size_t fpLines;
        std::size_t stLines;
        std::vector<std::string> notices;
    };
    // A free point blocks the request and says why, and no pending change ends silently. Once FP
    // is sent, both OK and -ERR2 lead to a fresh ST, while -ERR1 does not.
    const std::vector<Case> cases = {
        {"a free point left", 1, 2, "OK", 0, 0, {"Сначала распределите все свободные очки"}},
        {"nothing pending", 0, 0, "OK", 0, 0, {}},
        {"accepted", 0, 2, "OK", 1, 1, {"Характеристики и способности установлены"}},
        {"refused with -ERR2", 0, 2, "-ERR2", 1, 1, {}},
        {"refused with -ERR1", 0, 2, "-ERR1", 1, 0, {}},
    };
    world.stats = KivaPlayerStats{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        feed.lines.clear();
        const std::size_t fpBefore = sent("FP").size(), stBefore = sent("ST").size();
        game.statAllocation = {};
        game.statAllocation.freeStatPoints = c.freePoints;
        // Index 8 is the ninth value of the FP line, which is where the 2 appears in the expected
        // request below.
        game.statAllocation.deltas[8] = c.delta;
        peer.setReply("FP", PeerReply::ofText(std::string(c.fpReply) + "\r\n"));
        // The command reports itself handled in every case, so the outcome shows in the request
        // counts and notices.
        EXPECT_TRUE(runStatsCommand(game, "game:stats_apply_fp"));
        EXPECT_EQ(sent("FP").size() - fpBefore, c.fpLines);
        EXPECT_EQ(sent("ST").size() - stBefore, c.stLines);
        EXPECT_EQ(notices(), c.notices);
    }
    // 25 deltas, then the built-in catalogue's 10 perk slots.
    EXPECT_EQ(sent("FP")[0], "FP0:0:0:0:0:0:0:0:2:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:");
}

TEST_F(PlayerFeatures, FriendsAreAddedAndRemovedByNormalisedNameAndTheListReadsOnlineFirst) {
    // Eleven letters, one over the limit of 10: the name is refused before any request is sent.
    addFriendByName(game, "abcdefghijk");
    EXPECT_TRUE(sent("AF").empty());
    EXPECT_EQ(notices(), std::vector<std::string>{"Некорректное имя друга (1–10 символов)"});
    feed.lines.clear();
    // The name is trimmed and its first letter raised before sending, so the server and the list
    // both get \"Boris\".
    addFriendByName(game, "  boris\t");
    EXPECT_EQ(sent("AF"), std::vector<std::string>{"AFBoris"});
    EXPECT_EQ(notices(), std::vector<std::string>{"Друг добавлен"});
    peer.setReply("AF", PeerReply::ofText("-ERR1\r\n"));
    feed.lines.clear();
    addFriendByName(game, "Clara");
    EXPECT_EQ(notices(), std::vector<std::string>{"Не удалось выполнить команду друзей"});
    // The refused Clara must not enter the list: a friend is added after the server agrees.
    ASSERT_EQ(friendCount(game.friends), 1u);
    EXPECT_EQ(friendAt(game.friends, 0).name, "Boris");

    // A right click below the last friend leaves no name: delete sends nothing.
    feed.lines.clear();
    EXPECT_TRUE(runFriendsCommand(game, "game:friends_delete"));
    EXPECT_TRUE(sent("DF").empty());
    EXPECT_EQ(notices(), std::vector<std::string>{"Некорректное имя друга (1–10 символов)"});
    game.friends.contextName = "Boris";
    EXPECT_TRUE(runFriendsCommand(game, "game:friends_delete"));
    EXPECT_EQ(sent("DF"), std::vector<std::string>{"DFBoris"});
    EXPECT_EQ(friendCount(game.friends), 0u);
    // An empty list has no value at all, unlike the shop prices, which answer with an empty text.
    EXPECT_EQ(textVariable(game, "Friends.List"), std::nullopt);

    // Names are separated by a slash, and a leading plus marks a friend who is online.
    parseFriendsList(game.friends, "+Boris/Anna");
    EXPECT_EQ(textVariable(game, "Friends.List"), "+Boris\nAnna");
    // The match ignores letter case, so \"anna\" updates Anna instead of adding a second friend.
    onFriendOnline(game.friends, "anna");
    onFriendOffline(game.friends, "Boris");
    // The news names the friend as the server wrote it.
    EXPECT_EQ(textVariable(game, "Friends.List"), "+anna\nBoris");
}

TEST_F(PlayerFeatures, AnArmedToolIsUsedOnceOnTheClickedCell) {
    items.bag[4].StdIdx = 12;
    items.bag[4].Count = 1;
    game.commandState.armedToolSlot = 4;
    // The slot argument is -1, yet the request ends in 4: the slot comes from the armed tool.
    EXPECT_TRUE(beginForge(game, &session, -1, 10, 12));
    EXPECT_EQ(sent("UM"), std::vector<std::string>{"UM10:12:4"});
    EXPECT_EQ(game.commandState.armedToolSlot, -1);
    // A successful use is followed by one VB and one ST.
    EXPECT_EQ(sent("VB").size(), 1u);
    EXPECT_EQ(sent("ST").size(), 1u);
    // The second click finds no armed tool.
    EXPECT_FALSE(beginForge(game, &session, -1, 11, 12));
    EXPECT_EQ(sent("UM").size(), 1u);
    // Slots outside the bag never reach the server.
    for (const int slot : {-3, 30}) {
        // The bag's slots run from 0 to 29, so -3 lies below them and 30 is the first one past the
        // end.
        game.commandState.armedToolSlot = slot;
        EXPECT_FALSE(beginForge(game, &session, -1, 10, 12));
    }
    EXPECT_EQ(sent("UM").size(), 1u);
}

TEST_F(PlayerFeatures, AForgeAnswersWithItsRecipesAndARefusalSaysCannotDo) {
    // The recipe ids follow the ## mark. The x does not read as a number and is skipped, which
    // leaves 5, 7 and 9.
    peer.setReply("UM", PeerReply::ofText("Ok##5:7:x:9\r\n"));
    game.commandState.armedToolSlot = 2;
    EXPECT_TRUE(beginForge(game, &session, -1, 30, 31));
    EXPECT_TRUE(game.forge.open);
    EXPECT_EQ(game.forge.forgeCellX, 30);
    EXPECT_EQ(game.forge.recipes, (std::vector<std::int32_t>{5, 7, 9}));
    // No UI profile is loaded in this test, so the window cannot be found. The forge state is
    // filled in all the same.
    EXPECT_EQ(notices(), std::vector<std::string>{"Forge window not found in UI"});
    feed.lines.clear();
    peer.setReply("UM", PeerReply::ofText("-ERR3\r\n"));
    // A use disarms the tool, so it is armed again. Otherwise the call could fail for want of a
    // tool and not because of -ERR3.
    game.commandState.armedToolSlot = 2;
    EXPECT_FALSE(beginForge(game, &session, -1, 30, 31));
    EXPECT_EQ(notices(), std::vector<std::string>{kCannotDo});
}

}  // namespace
