// Leaving the game for the character list in the running client: the chat
// waits for the same character of the same account and is empty for anyone
// else (offline play included), the editors show none of it and leave it to
// its reader, the lines of an entry's first world reply stay, and a cast
// after the new entry names no target the new connection never chose.
#include "app/routing_support.hpp"
#include "app/title_screen.hpp"
#include "demo/demo_registry.hpp"
#include "game/chat/chat_history.hpp"
#include "game/chat/chat_state.hpp"

#include "event_peer_app.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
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
    // Hero reads a shout and a private line, then leaves: "Акк", then
    // "Выход" on the character list. Done once the title shows.
    std::vector<AppStep> heroReadsThenLeaves();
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

// Ann's game server: her world and her stats.
WirePeerAccount annAccount() {
    WirePeerAccount account;
    account.characterName = "Ann";
    return account;
}
void serveAnn(WirePeer& ann) {
    ann.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Ann", 86, 63)) + "\r\n"));
    ann.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
}

void pressMiddle(KivaApplication& app, const sf::FloatRect& r) {
    pressAt(app, static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f));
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
    WirePeer ann(annAccount());
    serveAnn(ann);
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

// The line of `text` on the channel `channel` is in the chat.
bool chatHasLine(const KivaApplication& app, KivaChatTab channel, std::string_view text) {
    return std::any_of(app.game.chat.history.begin(), app.game.chat.history.end(), [&](const KivaChatHistoryEntry& e) {
        return e.channel == channel && e.text.find(text) != std::string::npos;
    });
}

constexpr KivaChatTab kShoutChannel = 0, kPrivateChannel = 4;
const std::string kShoutAndPrivate = "00Kim - hello all;01[Boris] psst";

std::vector<AppStep> LeaveStateApp::heroReadsThenLeaves() {
    return {signInWithViewStep(peer.port()),
            connectedInGame,
            [this](KivaApplication&) {
                send(kShoutAndPrivate);
                return true;
            },
            [](KivaApplication& app) { return chatMentions(app, "hello all") && chatMentions(app, "[Boris] psst"); },
            [](KivaApplication& app) { return app.runtime.commandDispatcher("game:return_account"); },
            [](KivaApplication& app) {
                if (app.inGame || app.screen != 1) return false;
                pressMiddle(app, kCharLogoutRect);
                return true;
            },
            [](KivaApplication& app) { return app.screen == 0; }};
}

// The first world reply of a login carries a shout and a private line: both
// are in the chat after the entry, in the tabs of their channels, and the
// chat window draws them. So on the first login of a run, and when another
// character enters after Hero.
TEST_F(LeaveStateApp, TheLinesOfTheFirstWorldReplyStayAfterTheEntry) {
    struct Case {
        const char* name;
        bool afterHero;
    };
    const std::vector<Case> cases = {{"the first login", false}, {"another character after Hero", true}};
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;  // its chat window
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WirePeerAccount annAccount;
        annAccount.characterName = "Ann";
        WirePeer ann(annAccount);
        ann.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        auto served = std::make_shared<std::atomic<bool>>(false);  // the peer's thread reads it
        ann.setHandler([served](const std::string& line, PeerReply& out) {
            if (line.rfind("VR", 0) != 0) return false;
            const std::string events = served->exchange(true) ? "" : kShoutAndPrivate;
            out = PeerReply::ofText(worldReplyText(events, player(1001, "Ann", 86, 63)) + "\r\n");
            return true;
        });
        if (!c.afterHero) send(kShoutAndPrivate);
        bool shout = false, privateLine = false;
        std::vector<std::string> drawn;
        int frames = 0;
        std::vector<AppStep> steps = {
            signInWithViewStep(peer.port()),
            connectedInGame,
            [&](KivaApplication& app) {
                if (!c.afterHero) return true;
                return app.runtime.commandDispatcher("game:return_account");
            },
            [&](KivaApplication& app) {
                if (!c.afterHero) return true;
                if (app.inGame) return false;
                app.signIn.characters = {KivaAccountCharacter{"Ann", "127.0.0.1", "demo", ann.port()}};
                app.signIn.selectedRow = 0;
                enterSelectedCharacter(app);
                return true;
            },
            connectedInGame,
            [&](KivaApplication& app) {
                if (frames == 0) recordDrawnTexts(app, drawn);
                if (++frames < 10) return false;
                shout = chatHasLine(app, kShoutChannel, "Kim - hello all");
                privateLine = chatHasLine(app, kPrivateChannel, "[Boris] psst");
                return true;
            }};
        bool done = false;
        EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
        ASSERT_TRUE(done);
        EXPECT_TRUE(shout);
        EXPECT_TRUE(privateLine);
        EXPECT_TRUE(drawnMentions(drawn, "hello all"));
        EXPECT_TRUE(drawnMentions(drawn, "psst"));
    }
}

// Hero reads a shout and a private line, then leaves ("Акк", then "Выход").
// Whatever opens next from the title is not Hero: the interface editor's
// preview, the particle editor and offline play draw nothing of Hero's chat.
// Offline play is another character and finds the chat empty; the editors
// are no one and leave the lines where they are.
TEST_F(LeaveStateApp, TheEditorsAndOfflinePlayFindNoChatOfTheLastCharacter) {
    struct Case {
        const char* name;
        sf::FloatRect button;  // on the title; "Играть" with no password plays offline
        bool (*opened)(const KivaApplication&);
        bool linesKept;
    };
    const std::vector<Case> cases = {{"the interface editor", kTitleUiEditorRect,
                                      [](const KivaApplication& app) { return app.interfaceEditorOpen; }, true},
                                     {"the particle editor", kTitleParticleEditorRect,
                                      [](const KivaApplication& app) { return app.particleEditor.open; }, true},
                                     {"offline play", kTitlePlayRect,
                                      [](const KivaApplication& app) { return app.inGame && app.offlineGame; }, false}};
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;  // its chat window
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool opened = false, chatEmpty = false, linesThere = false;
        std::vector<std::string> drawn;
        std::size_t drawnCount = 0;
        int frames = 0;
        std::vector<AppStep> steps = heroReadsThenLeaves();
        const std::vector<AppStep> away = {[&](KivaApplication& app) {
                                               recordDrawnTexts(app, drawn);
                                               setTextFieldText(app.signIn.accountField, "acc");
                                               setTextFieldText(app.signIn.passwordField, "");
                                               pressMiddle(app, c.button);
                                               return true;
                                           },
                                           [&](KivaApplication& app) {
                                               if (++frames < 10) return false;
                                               opened = c.opened(app);
                                               chatEmpty =
                                                   app.game.chat.history.empty() && app.game.chat.battleHistory.empty();
                                               linesThere = chatHasLine(app, kShoutChannel, "Kim - hello all") &&
                                                            chatHasLine(app, kPrivateChannel, "[Boris] psst");
                                               drawnCount = drawn.size();
                                               return true;
                                           }};
        steps.insert(steps.end(), away.begin(), away.end());
        bool done = false;
        EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
        ASSERT_TRUE(done);
        EXPECT_TRUE(opened);
        EXPECT_EQ(chatEmpty, !c.linesKept);
        EXPECT_EQ(linesThere, c.linesKept);
        EXPECT_GT(drawnCount, 0u);
        EXPECT_FALSE(drawnMentions(drawn, "psst"));
        EXPECT_FALSE(drawnMentions(drawn, "hello all"));
    }
}

// What opens from the title after Hero left, and who enters next.
struct AfterHero {
    const char* name;
    sf::FloatRect button;  // on the title; "Играть" with no password plays offline
    bool annNext;          // else Hero again
    bool linesKept;
};
void PrintTo(const AfterHero& c, std::ostream* os) { *os << c.name; }

class LeaveStateReturnApp : public LeaveStateApp, public ::testing::WithParamInterface<AfterHero> {};

// Hero reads a shout and a private line, leaves ("Акк", "Выход") and opens
// an editor from the title: its preview shows neither line (the interface
// editor draws its chat window empty). Back in game, Hero finds both lines
// in their tabs, as without the editor; Ann, or Hero after offline play
// (another character), finds them gone.
TEST_P(LeaveStateReturnApp, TheEditorsLeaveTheChatToTheCharacterWhoReadIt) {
    const AfterHero& c = GetParam();
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;  // its chat window
    WirePeer ann(annAccount());
    serveAnn(ann);
    const auto away = [](const KivaApplication& app) {
        return app.inGame || app.interfaceEditorOpen || app.particleEditor.open;
    };
    std::vector<std::string> drawn;
    std::size_t awayEnd = 0;
    bool shout = false, privateLine = false, tabsCaptionDrawn = false;
    int frames = 0;
    std::vector<AppStep> steps = heroReadsThenLeaves();
    const std::vector<AppStep> thenBack = {
        [&](KivaApplication& app) {
            setTextFieldText(app.signIn.accountField, "acc");
            setTextFieldText(app.signIn.passwordField, "");
            pressMiddle(app, c.button);
            recordDrawnTexts(app, drawn);
            return away(app);
        },
        [&](KivaApplication& app) {
            if (++frames < 10) return false;
            frames = 0;
            awayEnd = drawn.size();
            tabsCaptionDrawn = wasDrawn(drawn, chatTabCaption(0));
            if (app.inGame && !app.interfaceEditorOpen && !app.particleEditor.open)
                return app.runtime.commandDispatcher("game:return_account");
            pressKey(app, sf::Keyboard::Escape);
            return true;
        },
        [&](KivaApplication& app) {
            if (away(app) || app.screen != 0 || !app.mapImagesReady) return false;
            if (!c.annNext) {
                signInAsHero(app, peer.port());
                return true;
            }
            app.signIn.accountName = "acc";
            app.signIn.password = "secret";
            app.signIn.characters = {KivaAccountCharacter{"Ann", "127.0.0.1", "demo", ann.port()}};
            app.signIn.selectedRow = 0;
            app.screen = 1;
            enterSelectedCharacter(app);
            return true;
        },
        connectedInGame,
        [&](KivaApplication& app) {
            if (++frames < 10) return false;
            shout = chatHasLine(app, kShoutChannel, "Kim - hello all");
            privateLine = chatHasLine(app, kPrivateChannel, "[Boris] psst");
            return true;
        }};
    steps.insert(steps.end(), thenBack.begin(), thenBack.end());
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 2000, &done), 0);
    ASSERT_TRUE(done);
    const std::vector<std::string> drawnAway(drawn.begin(), drawn.begin() + static_cast<long>(awayEnd));
    const std::vector<std::string> drawnBack(drawn.begin() + static_cast<long>(awayEnd), drawn.end());
    EXPECT_FALSE(drawnMentions(drawnAway, "hello all"));
    EXPECT_FALSE(drawnMentions(drawnAway, "psst"));
    if (c.button == kTitleUiEditorRect) {
        EXPECT_TRUE(tabsCaptionDrawn);  // the preview's chat window, empty
    }
    EXPECT_EQ(shout, c.linesKept);
    EXPECT_EQ(privateLine, c.linesKept);
    // The chat window draws the lines kept, and none of the others.
    EXPECT_EQ(drawnMentions(drawnBack, "hello all"), c.linesKept);
    EXPECT_EQ(drawnMentions(drawnBack, "psst"), c.linesKept);
}

INSTANTIATE_TEST_SUITE_P(Opened, LeaveStateReturnApp,
                         ::testing::Values(AfterHero{"InterfaceEditorThenHero", kTitleUiEditorRect, false, true},
                                           AfterHero{"ParticleEditorThenHero", kTitleParticleEditorRect, false, true},
                                           AfterHero{"InterfaceEditorThenAnn", kTitleUiEditorRect, true, false},
                                           AfterHero{"OfflinePlayThenHero", kTitlePlayRect, false, false}),
                         [](const ::testing::TestParamInfo<AfterHero>& info) { return std::string(info.param.name); });

}  // namespace
