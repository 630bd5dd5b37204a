// Leaving the game for the character list in the running client: the chat
// waits for the same character of the same account and is empty for anyone
// else, and a cast after the new entry names no target the new connection
// never chose.
#include "app/routing_support.hpp"
#include "demo/demo_registry.hpp"
#include "game/chat/chat_state.hpp"

#include "event_peer_app.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

bool drawnMentions(const std::vector<std::string>& drawn, std::string_view text) {
    return std::any_of(drawn.begin(), drawn.end(),
                       [text](const std::string& d) { return d.find(text) != std::string::npos; });
}

// The character reads a shout and a private line and aims at the wolf, then
// leaves for the character list and enters again: the same character of the
// same account finds its chat as it left it; another account or another
// character finds it empty (the private line is not theirs to read). No one
// keeps the target the last connection chose.
TEST_F(LeaveStateApp, TheChatWaitsForTheSameCharacterAndNoEntryKeepsTheLastTarget) {
    struct Case {
        const char* name;
        const char* account;
        bool otherCharacter;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"the same character of the same account", "acc", false, true},
        {"another account", "other", false, false},
        {"another character", "acc", true, false},
    };
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;  // its chat window
    WirePeerAccount annAccount;
    annAccount.characterName = "Ann";
    WirePeer ann(annAccount);
    ann.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Ann", 86, 63)) + "\r\n"));
    ann.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
    const auto sentTo = [](const WirePeer& p, const std::string& line) {
        const auto lines = p.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line + "\r\n"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WirePeer& next = c.otherCharacter ? ann : peer;
        int chosenTarget = 0, targetAfterEntry = 0, screenAfterLeave = -1;
        bool linesAfterEntry = false, privateAfterEntry = false;
        std::size_t castsBefore = 0, castsAfterBefore = 0, castsAfter = 0, castsLeft = 0;
        std::vector<std::string> drawn;
        int frames = 0;
        std::vector<AppStep> steps = {
            signInWithViewStep(peer.port()), connectedInGame,
            [&](KivaApplication&) {
                send("00Kim - hello all;01Kim - psst");
                return true;
            },
            [](KivaApplication& app) { return chatMentions(app, "hello all") && chatMentions(app, "psst"); },
            // The wolf taken as the target by a right press on it.
            [&](KivaApplication& app) {
                const std::optional<sf::Vector2i> at = pixelOfCell(app, 88, 63);
                if (!at) return false;
                pressAt(app, at->x, at->y, true, sf::Mouse::Right);
                chosenTarget = app.world.attackTargetId;
                castsLeft = sent("ACabc5");
                castFromF3(app);
                castsBefore = sent("ACabc5") - castsLeft;
                return true;
            },
            [](KivaApplication& app) { return app.runtime.commandDispatcher("game:return_account"); },
            [&](KivaApplication& app) {
                if (app.inGame) return false;
                screenAfterLeave = app.screen;
                app.signIn.accountName = c.account;
                if (c.otherCharacter)
                    app.signIn.characters = {KivaAccountCharacter{"Ann", "127.0.0.1", "demo", ann.port()}};
                app.signIn.selectedRow = 0;
                recordDrawnTexts(app, drawn);
                enterSelectedCharacter(app);
                return true;
            },
            connectedInGame,
            // A few world replies later: what the chat shows, and what a cast aims at.
            [&](KivaApplication& app) {
                if (++frames < 10) return false;
                linesAfterEntry = chatMentions(app, "hello all");
                privateAfterEntry = chatMentions(app, "psst");
                targetAfterEntry = app.world.attackTargetId;
                castsAfterBefore = sentTo(next, "ACabc0000");
                castFromF3(app);
                castsAfter = sentTo(next, "ACabc0000") - castsAfterBefore;
                return true;
            }};
        bool done = false;
        EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
        ASSERT_TRUE(done);
        EXPECT_EQ(chosenTarget, kWolf);
        EXPECT_EQ(castsBefore, 1u);
        EXPECT_EQ(screenAfterLeave, 1);
        EXPECT_EQ(linesAfterEntry, c.kept);
        EXPECT_EQ(privateAfterEntry, c.kept);
        // The chat window draws the lines kept, and none of the others.
        EXPECT_EQ(drawnMentions(drawn, "hello all"), c.kept);
        EXPECT_EQ(drawnMentions(drawn, "psst"), c.kept);
        EXPECT_LE(targetAfterEntry, 0);
        EXPECT_EQ(castsAfter, 1u);
        EXPECT_EQ(sent("ACabc5"), castsLeft + 1);
    }
}

}  // namespace
