// What the game takes on entering the game screen: the login's autoloot
// switches and the character's rarities, and the profession and windows
// the controls resolve their keys with.
#include "game/commands/game_screen.hpp"
#include "game/core/world_view.hpp"
#include "game/features/autoloot_rules.hpp"
#include "game/features/trade_actions.hpp"
#include "game/game.hpp"
#include "net/login.hpp"
#include "net/refresh_worker.hpp"
#include "net/view_replies.hpp"
#include "world/item_instance.hpp"
#include "world/open_container.hpp"
#include "support/temp_dir.hpp"
#include "ui/model/window_definition.hpp"
#include "world/player_stats.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

TEST(GameScreen, TheLoginsSwitchesAndTheCharactersFileMakeTheAutoloot) {
    TempDir root;
    KivaAutolootTable saved;
    setAutolootRarity(saved, 7, 5);
    ASSERT_TRUE(writeAutolootFile(saved, root.path(), "Hero"));

    KivaGame game;
    setAutolootRarity(game.autoloot, 3, 2);  // the last character's
    KivaLoginFields login{};
    login.flag1 = true;
    login.flag2 = false;
    login.flag3 = true;
    enterGameAfterLogin(game, login, root.path(), "Hero", nullptr, {800, 600}, {0.f, 0.f, 800.f, 600.f});
    EXPECT_TRUE(game.autoloot.personal);
    EXPECT_FALSE(game.autoloot.personalMoney);
    EXPECT_TRUE(game.autoloot.teamMoney);
    EXPECT_EQ(autolootRarityFor(game.autoloot, 7), 5);
    EXPECT_EQ(autolootRarityFor(game.autoloot, 3), 0);

    // Without a character name no file is read, and nothing earlier stays.
    login.flag1 = false;
    enterGameAfterLogin(game, login, root.path(), "", nullptr, {800, 600}, {0.f, 0.f, 800.f, 600.f});
    EXPECT_FALSE(game.autoloot.personal);
    EXPECT_EQ(autolootRarityFor(game.autoloot, 7), 0);
}

TEST(GameScreen, TheControlsTakeTheProfessionOnlyWhenItFitsAnInt) {
    const std::vector<KivaUiWindowDefinition> windows(2);
    struct Case {
        bool online;
        std::int64_t value;
        int profession;
    };
    const Case cases[] = {
        {false, 2, -1},
        {true, 0, 0},
        {true, 3, 3},
        {true, -1, -1},
        {true, std::int64_t{std::numeric_limits<int>::max()} + 1, -1},
    };
    for (const Case& c : cases) {
        KivaGame game;
        KivaPlayerStats stats;
        stats.values[kStatProfession] = c.value;
        passCharacterToControls(game, c.online ? &stats : nullptr, &windows);
        EXPECT_EQ(game.controls.profession, c.profession) << c.value;
        EXPECT_EQ(game.controls.windowDefinitions, &windows);
    }
}

}  // namespace

namespace {

// The background sender's replies as the frame loop shows them: a pile's
// only for the container still open at its cell; a showcase's only when no
// newer one is coming, so a listing made meanwhile keeps its slot, bag slot
// and note; a stats reply that failed names itself in the stats window.
TEST(GameScreen, RefreshRepliesFollowTheOpenPileTheNewestShowcasesAndTheFailedStats) {
    KivaGame game;
    KivaOpenContainer container;
    game.appLinks.openContainer = &container;
    const std::string pileText = "0#5:1";
    KivaRefreshResults pile;
    pile.groundArrived = true;
    ASSERT_TRUE(parseContainerReply(pileText.data(), pileText.size(), pile.ground));
    const struct {
        int x, y;
        bool open;
        int shown;
    } cells[] = {{11, 20, true, 0}, {10, 21, true, 0}, {10, 20, false, 0}, {10, 20, true, 5}};
    for (const auto& k : cells) {
        container = KivaOpenContainer{};
        container.open = k.open ? 1 : 0;
        container.kind = 1;
        container.x = 10;
        container.y = 20;
        container.items.assign(30, KivaItemInstance{});
        pile.groundX = k.x;
        pile.groundY = k.y;
        showRefreshReplies(game, pile);
        EXPECT_EQ(container.items[0].StdIdx, k.shown) << k.x << "," << k.y << " open " << k.open;
        EXPECT_EQ(container.x, 10);
    }

    KivaTradeSlot& listing = game.trade.ownSlots[2];
    listing.present = true;
    listing.bagSlot = 6;
    listing.price = 250;
    listing.note = "mine";
    listing.item.StdIdx = 123;
    listing.item.Count = 1;
    KivaWorldView world;
    world.loginFields.playerId = 1001;
    game.world = &world;
    KivaRefreshResults showcase;
    showcase.showcaseArrived = true;
    showcase.showcase.ok = true;
    // Asked for another character, one the client was before: not this one's.
    showcase.showcase.reply = "OK";
    showcase.showcasePlayer = playerNumberOfEntityId(1002);
    showRefreshReplies(game, showcase);
    EXPECT_TRUE(listing.present);
    showcase.showcasePlayer = playerNumberOfEntityId(1001);
    showcase.showcase.reply = "OK";  // asked before the listing: an empty showcase
    showcase.showcaseOutstanding = true;
    showRefreshReplies(game, showcase);
    EXPECT_TRUE(listing.present);
    showcase.showcase.reply = "OK:-1:0:-1:0:123:250:";
    showcase.showcaseOutstanding = false;
    showRefreshReplies(game, showcase);
    EXPECT_TRUE(listing.present);
    EXPECT_EQ(listing.itemText, "123");
    EXPECT_EQ(listing.bagSlot, 6);
    EXPECT_EQ(listing.note, "mine");

    // The seller's showcase read again in the background shows only while
    // its window shows that seller and nothing was read or bought since.
    game.trade.otherWindowOpen = true;
    game.trade.viewedPlayerId = 1500;
    int askedFor = 0;
    game.appLinks.queueViewedShowcaseRefresh = [&askedFor](std::int32_t player) { askedFor = player; };
    const struct {
        const char* what;
        int player;
        bool boughtSince;
        bool outstanding;
        bool shown;
    } reads[] = {{"another seller", playerNumberOfEntityId(1501), false, false, false},
                 {"bought since the asking", playerNumberOfEntityId(1500), true, false, false},
                 {"a newer read coming", playerNumberOfEntityId(1500), false, true, false},
                 {"the seller's latest", playerNumberOfEntityId(1500), false, false, true}};
    for (const auto& k : reads) {
        game.trade.otherSlots = KivaTradeShowcase{};
        refreshTradeSlotsSoon(game);
        EXPECT_EQ(askedFor, playerNumberOfEntityId(1500)) << k.what;
        if (k.boughtSince) ++game.trade.otherSlotsSerial;  // as a purchase does
        KivaRefreshResults viewed;
        viewed.viewedShowcaseArrived = true;
        viewed.viewedShowcase.ok = true;
        viewed.viewedShowcase.reply = "OK:-1:0:-1:0:77:400:";
        viewed.viewedShowcasePlayer = k.player;
        viewed.viewedShowcaseOutstanding = k.outstanding;
        showRefreshReplies(game, viewed);
        EXPECT_EQ(game.trade.otherSlots[2].present, k.shown) << k.what;
        EXPECT_EQ(game.trade.otherSlots[2].price, k.shown ? 400 : 0) << k.what;
    }

    KivaRefreshResults stats;
    stats.statsArrived = true;
    showRefreshReplies(game, stats);
    EXPECT_EQ(game.statAllocation.statusText, "Не удалось получить параметры (ST)");
}

}  // namespace
