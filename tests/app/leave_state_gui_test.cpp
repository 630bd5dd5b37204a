// Leaving the game for the character list in the running client: what the
// character read in the chat and the figure it aimed at stay behind, so a
// new entry starts with an empty chat and a cast names no target the new
// connection never chose.
#include "app/routing_support.hpp"
#include "game/chat/chat_state.hpp"

#include "event_peer_app.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

using namespace tavri::test;

namespace {

constexpr int kWolf = 5;

// The game server's world holds the hero and a wolf.
class LeaveStateApp : public EventPeerAppTest {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        {
            std::lock_guard<std::mutex> lock(mutex);  // the peer's thread reads it
            otherFigures = ";" + monster(kWolf, 88, 63, 100);
        }
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        peer.setReply("AC", PeerReply::ofText("Hi\r\n"));
    }
    std::size_t sent(const std::string& line) const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line + "\r\n"));
    }
};

bool chatMentions(const KivaApplication& app, std::string_view text) {
    return std::any_of(app.game.chat.history.begin(), app.game.chat.history.end(),
                       [text](const KivaChatHistoryEntry& e) { return e.text.find(text) != std::string::npos; });
}

// F3 holds a cast ("~" at the end); Alt+F3 says it with the target's number.
void castFromF3(KivaApplication& app) {
    app.game.chatMacros[2] = "abc~";
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    e.key = {};
    e.key.code = sf::Keyboard::F3;
    e.key.alt = true;
    sendEvent(app, e);
    e.type = sf::Event::KeyReleased;
    sendEvent(app, e);
}

bool connectedInGame(KivaApplication& app) { return app.inGame && isConnected(app.connection); }

TEST_F(LeaveStateApp, ANewEntryStartsWithAnEmptyChatAndNoTargetOfTheLastConnection) {
    int chosenTarget = 0, targetAfterEntry = 0, screenAfterLeave = -1;
    bool chatEmptyAfterLeave = false, lineAfterEntry = true;
    std::size_t castsBefore = 0, castsAfter = 0;
    int frames = 0;
    std::vector<AppStep> steps = {
        signInWithViewStep(peer.port()), connectedInGame,
        [&](KivaApplication&) {
            send("00Ann - hello all");
            return true;
        },
        [](KivaApplication& app) { return chatMentions(app, "hello all"); },
        // The wolf taken as the target by a right press on it.
        [&](KivaApplication& app) {
            const std::optional<sf::Vector2i> at = pixelOfCell(app, 88, 63);
            if (!at) return false;
            pressAt(app, at->x, at->y, true, sf::Mouse::Right);
            chosenTarget = app.world.attackTargetId;
            castFromF3(app);
            castsBefore = sent("ACabc5");
            return true;
        },
        [](KivaApplication& app) { return app.runtime.commandDispatcher("game:return_account"); },
        [&](KivaApplication& app) {
            if (app.inGame) return false;
            screenAfterLeave = app.screen;
            chatEmptyAfterLeave = app.game.chat.history.empty() && app.game.chat.battleHistory.empty();
            enterSelectedCharacter(app);
            return true;
        },
        connectedInGame,
        // A few world replies later: only what this connection sent.
        [&](KivaApplication& app) {
            if (++frames < 10) return false;
            lineAfterEntry = chatMentions(app, "hello all");
            targetAfterEntry = app.world.attackTargetId;
            castFromF3(app);
            castsAfter = sent("ACabc0000");
            return true;
        }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(chosenTarget, kWolf);
    EXPECT_EQ(castsBefore, 1u);
    EXPECT_EQ(screenAfterLeave, 1);
    EXPECT_TRUE(chatEmptyAfterLeave);
    EXPECT_FALSE(lineAfterEntry);
    EXPECT_LE(targetAfterEntry, 0);
    EXPECT_EQ(castsAfter, 1u);
    EXPECT_EQ(sent("ACabc5"), 1u);
}

}  // namespace
