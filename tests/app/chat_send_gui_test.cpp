// Typed chat lines in the running client, as the loopback game server
// receives them through the client's own connection: area chat carries the
// target, private lines go once per recipient, prefixes and tabs pick guild
// and team, and area replies show spell errors or move the player.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "demo/demo_registry.hpp"
#include "base/text_util.hpp"
#include "game/chat/chat_send.hpp"
#include "game/commands/game_screen.hpp"
#include "game/chat/chat_routing.hpp"
#include "render/magic_eye.hpp"
#include "game/events/event_rows.hpp"
#include "game/events/server_events.hpp"
#include "net/reply_parsers.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_file.hpp"
#include "net/world_peer_fixture.hpp"
#include "render/status_feed.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "chat_inputs.hpp"

#include <gtest/gtest.h>

#include <SFML/System/Vector2.hpp>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Drives chat lines through the running client and checks both ends: what the loopback peer
// received, and what the client returned, showed or changed. Tests that need a session begin with
// enterSteps, which prepares the peer's replies and signs in, and then append their own steps.
// Results are copied into the test's locals during the script and checked after it. The peer's
// recorded lines can still be read then, because the peer belongs to the fixture.
class ChatSendApp : public DemoRootAppTest {
protected:
    std::vector<AppStep> enterSteps() {
        // The replies must be in place before the sign-in step contacts the peer. The tile 86, 63
        // given here is the starting position that the teleport cases expect.
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        return {[this](KivaApplication& app) {
                    // Returning false repeats the step, so sign-in waits for the map images.
                    if (!app.mapImagesReady) return false;
                    signInAsHero(app, peer.port());
                    return true;
                },
                [](KivaApplication& app) { return app.inGame && isConnected(app.connection); }};
    }
    // Counts whole lines, ending included: a line "AChello1234" is not counted for "AChello". Both
    // ends of the count come from one copy of the peer's list.
    std::size_t sent(const std::string& line) const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line + "\r\n"));
    }
    static bool feedHas(const KivaApplication& app, const std::string& text) {
        return std::any_of(app.statusFeed.lines.begin(), app.statusFeed.lines.end(),
                           [&](const KivaStatusFeedLine& l) { return l.text == text; });
    }
    WirePeer peer;
};

TEST_F(ChatSendApp, TypedLinesReachTheServerByTheirRoutes) {
    std::vector<bool> results;
    std::size_t echoes = 0;
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication& app) {
        // Area lines end with this number; the 0000 check further down proves the target was
        // really used.
        app.world.attackTargetId = 1234;
        results.push_back(trySendUi(app.game, "hello", "hello", 0));
        // Two recipients in one line become two sends, "PC*Ann* hi" and "PC*Bob* hi".
        results.push_back(trySendUi(app.game, "*Ann**Bob* hi", "*Ann**Bob* hi", 0));
        // Leading spaces and the capital letter must not hide the guild prefix; the peer gets
        // "GChello".
        results.push_back(trySendUi(app.game, "  /G hello", "  /G hello", 0));
        results.push_back(trySendUi(app.game, "go", "go", 3));
        // A line break sent as typed would end the line early and make VR a request of its own.
        // The semicolon becomes a space and the CR LF pair a single one, giving "a b VR".
        results.push_back(trySendUi(app.game, "a;b\r\nVR", "a;b\r\nVR", 1));
        // A line sent from outside a composer: no tab, echoed when private.
        results.push_back(trySendQuickLine(app.game, "*Cid* yo"));
        // Colons are replaced as well as semicolons, so this arrives as "x 1 y".
        results.push_back(trySendQuickLine(app.game, "x:1;y"));
        echoes = app.game.chat.history.size();
        return true;
    });
    bool finished = false;
    runAppScript(steps, 600, &finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(results, std::vector<bool>(7, true));
    EXPECT_EQ(sent("AChello1234"), 1u);
    EXPECT_EQ(sent("AChello0000"), 0u);
    EXPECT_EQ(sent("PC*Ann* hi"), 1u);
    EXPECT_EQ(sent("PC*Bob* hi"), 1u);
    EXPECT_EQ(sent("GChello"), 1u);
    EXPECT_EQ(sent("CGgo"), 1u);
    EXPECT_EQ(sent("ACa b VR1234"), 1u);
    EXPECT_EQ(sent("PC*Cid* yo"), 1u);
    EXPECT_EQ(sent("ACx 1 y1234"), 1u);
    EXPECT_EQ(echoes, 1u);  // only the private line is echoed while online
    EXPECT_TRUE(peer.frameErrors().empty());
}

TEST_F(ChatSendApp, AreaRepliesShowSpellErrorsAndTeleportThePlayer) {
    struct Case {
        const char* reply;
        bool result;
        int tileX, tileY, mapId;
    };
    // The cases run in order on one player, so a position carries over to the next. A refusal
    // counts only at the start of the reply: "-ERR" fails, "Hi -ERR" does not. Two numbers, as in
    // "OK10:20", move nobody, while three give tile and map.
    const std::vector<Case> cases = {
        {"OK9", false, 86, 63, 50},       {"-ERR", false, 86, 63, 50},     {"Hi -ERR", true, 86, 63, 50},
        {"OK10:20", true, 86, 63, 50},    {"OK10:20:3", true, 10, 20, 50},  // no map 3 in the data: the tile still changes
        {"OK12:14:51", true, 12, 14, 51},
    };
    std::vector<Case> seen;
    bool spellNotice = false;
    bool refusalNotice = false;
    std::vector<AppStep> steps = enterSteps();
    for (const Case& c : cases)
        steps.push_back([&, c](KivaApplication& app) {
            // Set before the send, because trySendUi's result already depends on the server's
            // answer.
            peer.setReply("AC", PeerReply::ofText(std::string(c.reply) + "\r\n"));
            const bool ok = trySendUi(app.game, "vas ort", "vas ort", 0);
            seen.push_back({c.reply, ok, app.world.walk.tileX, app.world.walk.tileY, app.world.walk.mapId});
            // The number of cases seen so far picks out "OK9" here and "-ERR" on the next line, so
            // those two must stay first in the list.
            if (seen.size() == 1) spellNotice = feedHas(app, spellErrorText(9));
            if (seen.size() == 2) refusalNotice = feedHas(app, "Вы не можете этого сделать");
            return true;
        });
    bool finished = false;
    runAppScript(steps, 600, &finished);
    ASSERT_TRUE(finished);
    ASSERT_EQ(seen.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(seen[i].result, cases[i].result) << cases[i].reply;
        EXPECT_EQ(seen[i].tileX, cases[i].tileX) << cases[i].reply;
        EXPECT_EQ(seen[i].tileY, cases[i].tileY) << cases[i].reply;
        EXPECT_EQ(seen[i].mapId, cases[i].mapId) << cases[i].reply;
    }
    EXPECT_TRUE(spellNotice);
    EXPECT_TRUE(refusalNotice);
}

// While "Акк" waits for the world poll on the wire, a line sent from the
// private tab without a recipient (two Enters) is refused unsent: it stays
// in the input line, the notice says why, and the chat shows nothing of it
// as said.
TEST_F(ChatSendApp, APrivateTabLineRefusedDuringTheQuitsWaitIsNotShownAsSaid) {
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;  // the chat window
    std::size_t polls = 0;
    bool waiting = false, refusedNotice = false;
    std::string composer = "?";
    std::vector<std::string> shown;
    std::vector<AppStep> steps = enterSteps();
    steps.insert(steps.end(), {[&](KivaApplication&) {
                                   peer.hold("VR");
                                   // Marks where new traffic starts, so polls from the sign-in do
                                   // not satisfy the next step.
                                   polls = peer.lines().size();
                                   return true;
                               },
                               // A world poll is on the wire and held.
                               [&](KivaApplication&) {
                                   const std::vector<std::string> lines = peer.lines();
                                   return std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(polls), lines.end(),
                                                      [](const std::string& l) { return l.rfind("VR", 0) == 0; });
                               },
                               [&](KivaApplication& app) {
                                   const sf::Vector2i account = centreOfZone(app, "side_panel", "btn_account");
                                   pressAt(app, account.x, account.y);
                                   // Still being in the game after the press shows that the quit
                                   // is waiting behind the held poll.
                                   waiting = app.inGame;
                                   // The private tab, then the line and two Enters.
                                   const KivaChatLayout l = chatLayout(app);
                                   // Four and a half tab widths is the middle of the fifth tab:
                                   // with tabs 40 wide, 180 from the left edge.
                                   pressAt(app, static_cast<int>(l.zoneRect.left + 4.5f * l.tabWidth),
                                           static_cast<int>(l.tabsRect.top + l.tabsRect.height / 2.f));
                                   typeIntoChatInput(app, "hi there");
                                   for (int i = 0; i < 2; ++i) {
                                       // Enter is given as both a key press and a typed character,
                                       // the two events a window reports for it.
                                       pressKey(app, sf::Keyboard::Return);
                                       typeText(app, "\r");
                                   }
                                   // Joins the input lines of all chat views, so the later
                                   // comparison also proves that the others are empty.
                                   composer = chatInputTexts(app);
                                   return true;
                               },
                               [&, frames = 0](KivaApplication& app) mutable {
                                   refusedNotice = feedHas(app, "Идёт выход из игры.");
                                   // Waits for the notice, but goes on at the 60th pass without
                                   // it. The poll is then still released and the script can end,
                                   // leaving the missing notice to the check below.
                                   if (!refusedNotice && ++frames < 60) return false;
                                   for (const KivaChatHistoryEntry& e : app.game.chat.history) shown.push_back(e.text);
                                   // Lets the quit finish, which the last step waits for. The
                                   // history has been copied before this, while the quit was still
                                   // pending.
                                   peer.release("VR");
                                   return true;
                               },
                               [](KivaApplication& app) { return !app.inGame; }});
    bool finished = false;
    runAppScript(steps, 2000, &finished);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(refusedNotice);
    EXPECT_EQ(composer, "hi there");
    EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](const std::string& t) {
        return t.find("hi there") != std::string::npos;
    })) << ::testing::PrintToString(shown);
    // Read after the script has ended, so a line sent late, once the poll was released, would be
    // found too. The search is for the bare words, whatever route or prefix carried them.
    const std::vector<std::string> lines = peer.lines();
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("hi there") != std::string::npos; }));
}

// Before signing in there is no session: lines are kept, nothing is sent.
TEST_F(ChatSendApp, OfflineLinesStayInTheHistory) {
    std::vector<bool> results;
    std::vector<KivaChatHistoryEntry> history;
    runAppScript({[&](KivaApplication& app) {
                     KivaGame& game = app.game;
                     for (const auto& [line, tab] : std::vector<std::pair<std::string, KivaChatTab>>{
                              {"hello", 0}, {"*Ann* hi", 0}, {"guild", 2}, {"/t team", 0}, {";;", 0}})
                         results.push_back(trySendUi(game, line, line, tab));
                     // A quick line has no tab argument, unlike the five above.
                     results.push_back(trySendQuickLine(game, "*Bob* yo"));
                     // The app is at hand only inside the steps, so the entries are copied out for
                     // the checks.
                     history.assign(game.chat.history.begin(), game.chat.history.end());
                     return true;
                 }},
                 50);
    // Only ";;" is refused: semicolons turn into spaces, which leaves nothing to say. A true
    // result means the line was accepted, not that it left an entry, since five accepted lines
    // leave two.
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true, false, true}));
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].channel, 1);
    // Skips the six characters of the time stamp in front of the text.
    EXPECT_EQ(history[0].text.substr(6), "hello");
    EXPECT_EQ(history[1].channel, 4);
    EXPECT_TRUE(history[1].ownPrivate);
    EXPECT_TRUE(peer.lines().empty());
}

// With sightings on show, the magic-eye words go out with the tile they
// count from; once the view is gone they go out as typed.
TEST_F(ChatSendApp, MagicEyeWordsCarryTheSightingsOrigin) {
    sf::Vector2i origin{-1, -1};
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication& app) {
        // The event is handed straight to its handler instead of coming from the peer. The sinks
        // point into the app's own state, so the sightings land where the chat send looks for
        // them.
        KivaServerEventSinks sinks;
        sinks.magicEye = &app.game.magicEye;
        sinks.map = app.world.map.get();
        sinks.player = &app.world.walk;
        sinks.nowMs = nowMs();
        onMagicEyeEvent(sinks, KivaServerEvent{"20", "5:7:79:0"});
        // Without a sighting the words would go out plain, so the step is repeated until there is
        // one.
        if (app.game.magicEye.points.empty()) return false;
        // Computed in the same step as the send, from the player's drawn position, so no movement
        // can come between the two.
        origin = magicEyeOriginTile(*app.world.map, {app.world.walk.drawX, app.world.walk.drawY});
        trySendUi(app.game, "dem vix", "dem vix", 0);
        clearMagicEyeState(app.game.magicEye);
        trySendUi(app.game, "dem vix", "dem vix", 0);
        return true;
    });
    bool finished = false;
    runAppScript(steps, 600, &finished);
    ASSERT_TRUE(finished);
    // The origin goes between the words and the target, which is 0000 as none was chosen: for a
    // tile 80, 60 the line would be "ACdem vix80:600000". Its colon survives, though a typed one
    // becomes a space.
    EXPECT_EQ(sent("ACdem vix" + std::to_string(origin.x) + ":" + std::to_string(origin.y) + "0000"), 1u);
    EXPECT_EQ(sent("ACdem vix0000"), 1u);
}

}  // namespace
