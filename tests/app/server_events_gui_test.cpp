// Server events riding in a loopback game server's world replies act in the
// running client: hits sound once per reply, mana, gold and hit points
// change, the loss shows in the status feed, a bag slot empties without
// asking for the bag, the team fills, and the next reply acts again.
#include "app/application.hpp"
#include "game/chat/chat_history.hpp"
#include "app/sign_in.hpp"
#include "base/settings.hpp"
#include "support/wire_peer.hpp"
#include "game/features/team_state.hpp"
#include "world/sound_bank.hpp"

#include "event_peer_app.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <mutex>

using namespace tavri::test;

namespace {

bool brightIn(const sf::Image& image, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (c.r > 200 && c.g > 200 && c.b > 180) return true;
        }
    return false;
}

class ServerEventsApp : public EventPeerAppTest {
protected:
    void SetUp() override { EventPeerAppTest::SetUp(); }
    std::size_t bagRequests() const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("VB", 0) == 0; }));
    }
};

TEST_F(ServerEventsApp, RepliesEventsChangeThePlayerTheBagAndTheTeamAndShowTheLoss) {
    int settle = 0;
    int swordBefore = 0;
    std::size_t vbBefore = 0;
    sf::Image before, after;
    sf::FloatRect area;
    bool done = false;
    std::vector<AppStep> steps = {
        [this](KivaApplication& app) {
            if (!app.mapImagesReady) return false;
            // A team from an earlier session: entering the game forgets it.
            startOwnTeam(app.game.team, "Old");
            app.game.team.teamName = "Wolves";
            signInAsHero(app, peer.port());
            return true;
        },
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && app.world.localRecord.valid; },
        [&](KivaApplication&) { return ++settle >= 10; },
        [&](KivaApplication& app) {
            EXPECT_TRUE(soundOutputOpenedAhead());  // the sounds below are heard only through it
            EXPECT_TRUE(app.game.team.members.empty());
            EXPECT_TRUE(app.game.team.teamName.empty());
            KivaLocalWalkState& w = app.world.walk;
            w.hp = 50;
            w.maxHp = 120;
            w.mana = 30;
            w.gold = 100;
            app.playerItems.bag[3].StdIdx = 57;
            swordBefore = soundStartCount(2);
            vbBefore = bagRequests();
            area = app.gameArea;
            before = screenshot(app, "server_events_before.png");
            send("0312:34;0312:34;07-5;32-7;04-10;083:1000;35a:b:c:d:e:f;491:1;131001;1912:0:1;00hi all");
            return true;
        },
        [&](KivaApplication& app) {
            if (app.world.walk.mana != 0) return false;
            EXPECT_EQ(soundStartCount(2), swordBefore + 1);
            EXPECT_EQ(app.world.walk.gold, -7);
            EXPECT_EQ(app.world.walk.hp, 0);
            EXPECT_TRUE(app.world.localRecord.valid);
            EXPECT_EQ(app.world.localRecord.entity.hp, 0);
            EXPECT_EQ(app.playerItems.bag[3].StdIdx, 0);
            EXPECT_EQ(app.playerItems.bag[3].Count, 1);
            EXPECT_EQ(bagRequests(), vbBefore);
            EXPECT_EQ(app.game.team.members, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
            EXPECT_TRUE(app.game.team.autolootOn);
            EXPECT_TRUE(app.game.autoloot.team);
            EXPECT_TRUE(app.uiDrawHooks.teamPanelText);
            if (app.uiDrawHooks.teamPanelText) {
                EXPECT_EQ(app.uiDrawHooks.teamPanelText(""), "a\nb\nc\nd\ne");
            }
            // The cast glow, the monster's storm and the chat lines reach the
            // client's own records.
            EXPECT_EQ(app.castEffects.glows.size(), 1u);
            EXPECT_TRUE(!app.castEffects.glows.empty() && app.castEffects.glows[0].entityId == 1001);
            EXPECT_EQ(app.combatEffects.effects.size(), 1u);
            EXPECT_TRUE(!app.combatEffects.effects.empty() && app.combatEffects.effects[0].name == "fire_storm");
            const auto& chat = app.game.chat;
            EXPECT_TRUE(std::any_of(chat.history.begin(), chat.history.end(), [](const KivaChatHistoryEntry& e) {
                return e.channel == 0 && e.text.ends_with("hi all");
            }));
            EXPECT_TRUE(std::any_of(
                chat.battleHistory.begin(), chat.battleHistory.end(),
                [](const KivaChatHistoryEntry& e) { return e.text.ends_with("Вы потеряли 60 ед. здоровья"); }));
            const auto& lines = app.statusFeed.lines;
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const KivaStatusFeedLine& l) {
                return l.text == "Вы потеряли 60 ед. здоровья";
            }));
            // The same hit in the next reply sounds again; an ordinary item
            // asks for the whole bag.
            send("0312:34;087:57");
            return true;
        },
        [&](KivaApplication& app) {
            after = screenshot(app, "server_events_after.png");
            return true;
        },
        // The bag is asked for in the background.
        [&](KivaApplication&) { return soundStartCount(2) >= swordBefore + 2 && bagRequests() >= vbBefore + 1; }};
    const int status = runAppScript(steps, 1200, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(bagRequests(), vbBefore + 1);
    // The status feed's box at the game area's lower left: its newest line
    // stands 12 pixels above the bottom edge.
    const int x0 = static_cast<int>(area.left) + 12, y0 = static_cast<int>(area.top + area.height) - 29;
    EXPECT_FALSE(brightIn(before, x0, y0, x0 + 200, y0 + 17));
    EXPECT_TRUE(brightIn(after, x0, y0, x0 + 200, y0 + 17));
}

// The event lines built from a text and a name keep the blank between them
// and read in the interface's language, not in the default's.
TEST_F(ServerEventsApp, EventLinesAroundANameReadInTheInterfaceLanguage) {
    int settle = 0;
    bool done = false;
    const auto hasStatus = [](const KivaApplication& app, std::string_view text) {
        const auto& lines = app.statusFeed.lines;
        return std::any_of(lines.begin(), lines.end(), [text](const KivaStatusFeedLine& l) { return l.text == text; });
    };
    const auto hasTeamLine = [](const KivaApplication& app, std::string_view text) {
        const auto& history = app.game.chat.history;
        return std::any_of(history.begin(), history.end(), [text](const KivaChatHistoryEntry& e) {
            return e.channel == 3 && e.text.ends_with(text) && e.text.size() == text.size() + 6;
        });
    };
    std::vector<AppStep> steps = {
        [this](KivaApplication& app) {
            if (!app.mapImagesReady) return false;
            signInAsHero(app, peer.port());
            return true;
        },
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && app.world.localRecord.valid; },
        [&](KivaApplication&) { return ++settle >= 10; },
        [this](KivaApplication&) {
            send("36Kim;37Kim;10Bob;11Ring;39250");
            return true;
        },
        [&](KivaApplication& app) {
            const auto& lines = app.statusFeed.lines;
            if (std::none_of(lines.begin(), lines.end(),
                             [](const KivaStatusFeedLine& l) { return l.text.ends_with("250"); }))
                return false;
            EXPECT_TRUE(hasStatus(app, "Новый опыт: 250"));
            EXPECT_TRUE(hasTeamLine(app, "Новый член команды - Kim"));
            EXPECT_TRUE(hasTeamLine(app, "Kim покинул команду"));
            EXPECT_TRUE(hasStatus(app, "Bob заглядывает в вашу сумку!"));
            EXPECT_TRUE(hasStatus(app, " у вас украли! (Ring)"));
            return true;
        }};
    const int status = runAppScript(steps, 1200, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

// The team, skill and experience news in the Russian interface: the demo's
// texts, and the member's name the server sends in Windows-1251.
TEST_F(ServerEventsApp, TeamSkillAndExperienceNewsReadInRussian) {
    int settle = 0;
    std::vector<std::string> team, battle;
    bool done = false;
    std::vector<AppStep> steps = {
        [this](KivaApplication& app) {
            if (!app.mapImagesReady) return false;
            signInAsHero(app, peer.port());
            return true;
        },
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && app.world.localRecord.valid; },
        [&](KivaApplication&) { return ++settle >= 10; },
        [&](KivaApplication&) {
            send("36\xC1\xEE\xF0\xFF;37\xC1\xEE\xF0\xFF;2113;39150");  // "Боря" joins and leaves
            return true;
        },
        [&](KivaApplication& app) {
            team.clear();
            battle.clear();
            for (const KivaChatHistoryEntry& e : app.game.chat.history)
                if (e.channel == 3) team.push_back(e.text);
            for (const KivaChatHistoryEntry& e : app.game.chat.battleHistory) battle.push_back(e.text);
            return team.size() >= 2 && battle.size() >= 2;
        }};
    EXPECT_EQ(runAppScript(steps, 1200, &done), 0);
    ASSERT_TRUE(done);
    auto has = [](const std::vector<std::string>& lines, const std::string& end) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.ends_with(end); });
    };
    EXPECT_TRUE(has(team, "Новый член команды - Боря"));
    EXPECT_TRUE(has(team, "Боря покинул команду"));
    EXPECT_TRUE(has(battle, "Навык «Рыбалка» повышен"));
    EXPECT_TRUE(has(battle, "Новый опыт: 150"));
}

}  // namespace
