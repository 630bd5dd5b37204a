// A slow or silent game server and a connection lost at the entry, in the
// running client: "Акк" lets the request under way run to its reply while
// the frames go on and a notice says why, then asks the server (QR) and
// follows its answer; only a connection really gone ends it as lost. A
// connection lost during the first entry is lost as in game: the online
// game stays Hero's and its reconnect makes the entry again.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "app/title_tools.hpp"
#include "base/settings.hpp"
#include "demo/demo_registry.hpp"
#include "game/chat/chat_layout.hpp"
#include "game/chat/chat_state.hpp"
#include "game/features/autoloot_rules.hpp"
#include "game/items/item_actions.hpp"
#include "game/macros/auto_action_file.hpp"
#include "render/playfield_frame.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/item_catalog.hpp"
#include "widgets/drawn_text_observer.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "chat_inputs.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace tavri::test;

namespace {

const std::string kQuitWaitNotice = "Ожидание ответа сервера...";
const std::string kConnectionLost = "Потеряна связь с сервером.";
constexpr int kSlowWorldMs = 4500;
constexpr int kHeldFriendsMs = 8000;
// The reply time of the silent row's connection, standing in for the
// client's own constant.
constexpr int kSilentReplyMs = 3000;
// Frames are drawn at most 60 a second: a step that waits for the server
// ends long before this many.
constexpr int kFrameLimit = 4000;

// A loopback game server that notes which connection each request came on.
class RecordingPeerTest : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        peer.setHandler([this](const std::string& line, PeerReply& out) {
            const int connection = peer.connections();
            {
                std::lock_guard<std::mutex> lock(mutex);
                sent.emplace_back(connection, line.substr(0, line.find('\r')));
            }
            return answer(connection, line.substr(0, 2), out);
        });
    }
    // The reply to a request of `code` on the `connection`th connection;
    // false for the peer's canned replies.
    virtual bool answer(int connection, const std::string& code, PeerReply& out) = 0;

    // Requests (without line ends) that started with `prefix`, on the
    // `connection`th connection (0: any).
    std::size_t sentCount(const std::string& prefix, int connection = 0) {
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<std::size_t>(std::count_if(sent.begin(), sent.end(), [&](const auto& s) {
            return (connection == 0 || s.first == connection) && s.second.rfind(prefix, 0) == 0;
        }));
    }
    std::vector<std::pair<int, std::string>> sentLines() {
        std::lock_guard<std::mutex> lock(mutex);
        return sent;
    }
    static PeerReply heroWorld(int delayMs = 0) {
        return PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n", delayMs);
    }
    AppStep enter() {
        return [this](KivaApplication& app) {
            if (!app.mapImagesReady) return false;
            setOnlineReconnectMax(3);
            setVisSizeX(10);
            setVisSizeY(10);
            signInAsHero(app, peer.port());
            return true;
        };
    }

    std::mutex mutex;
    std::vector<std::pair<int, std::string>> sent;  // connection number, request
    WirePeer peer;                                  // last: its thread reads the above
};

AppStep pressAccount() {
    return [](KivaApplication& app) {
        const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_account");
        pressAt(app, at.x, at.y);
        return true;
    };
}

// What the server is slow at when "Акк" is pressed.
enum class Slow : std::uint8_t {
    worldPolls,       // every world poll answered after 4.5 s
    reconnectsEntry,  // the reconnect's friends request (FL) held 8 s
    silent,           // the world poll never answered
};

struct SlowQuitRow {
    const char* name;
    Slow slow;
};

void PrintTo(const SlowQuitRow& row, std::ostream* os) { *os << row.name; }

class SlowServerQuit : public RecordingPeerTest, public ::testing::WithParamInterface<std::tuple<SlowQuitRow, int>> {
protected:
    Slow slowness() const { return std::get<0>(GetParam()).slow; }
    bool answer(int connection, const std::string& code, PeerReply& out) override {
        if (code == "QR") {
            out = PeerReply::ofText("-ERR1\r\n");  // in a fight
            return true;
        }
        if (code == "FL" && connection >= 2 && slowness() == Slow::reconnectsEntry) {
            out = PeerReply::ofText("OK\r\n", kHeldFriendsMs);
            return true;
        }
        if (code != "VR") return false;
        if (dropNextWorld.exchange(false)) {
            out = PeerReply::of(PeerReply::Kind::Close);
        } else if (silent) {
            out = PeerReply::of(PeerReply::Kind::Silent);
        } else {
            out = heroWorld(slowWorld ? kSlowWorldMs : 0);
        }
        return true;
    }
    std::atomic<bool> slowWorld{false};
    std::atomic<bool> silent{false};
    std::atomic<bool> dropNextWorld{false};
};

// "Акк" while a request is on the wire that a live server answers late (or
// never): the frames go on with the notice, the quit goes out once the
// request is answered, on the same connection, and the server's refusal
// opens the combat-quit window. A server gone silent ends it on the reply
// time as a lost connection: no quit, the character list, which says so.
TEST_P(SlowServerQuit, AccountAsksTheServerOnceTheRequestUnderWayIsAnswered) {
    const Slow slow = slowness();
    const bool refused = slow != Slow::silent;
    std::size_t worldBefore = 0, quitsAtPress = 0, quitsAtEnd = 0, worldAtEnd = 0;
    int connectionsAtPress = 0, framesWaiting = 0, screenAtEnd = -1;
    bool noticeDrawn = false, inGameAtEnd = false, connectedAtEnd = false, combatQuitAtEnd = false;
    std::atomic<bool> noticeSeen{false};
    std::vector<AppStep> steps = {enter(),
                                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                                  [&](KivaApplication& app) {
                                      worldBefore = sentCount("VR");
                                      if (slow == Slow::worldPolls) slowWorld = true;
                                      if (slow == Slow::reconnectsEntry) dropNextWorld = true;
                                      if (slow == Slow::silent) {
                                          app.connection.session->replyTimeoutMs = kSilentReplyMs;
                                          silent = true;
                                      }
                                      return true;
                                  }};
    // The slow request is on the wire.
    if (slow == Slow::reconnectsEntry)
        steps.push_back([&](KivaApplication&) { return sentCount("FL", 2) > 0; });
    else
        steps.push_back([&](KivaApplication&) { return sentCount("VR") > worldBefore; });
    steps.push_back([&](KivaApplication& app) {
        quitsAtPress = sentCount("QR");
        connectionsAtPress = peer.connections();
        setUiSurfaceDrawCache(false);  // every text drawn in every frame
        setDrawnTextObserver([&noticeSeen](std::string_view text, const sf::FloatRect&) {
            if (text == kQuitWaitNotice) noticeSeen = true;
        });
        pressAccount()(app);
        return true;
    });
    // Until the server's answer shows, or the game is left.
    steps.push_back([&](KivaApplication& app) {
        const bool ended = isWindowTypeOpen(app.runtime, KivaUiWindowType::combat_quit) || !app.inGame;
        if (!ended) {
            ++framesWaiting;
            noticeDrawn = noticeDrawn || noticeSeen.load();
            return false;
        }
        setDrawnTextObserver({});
        setUiSurfaceDrawCache(true);
        quitsAtEnd = sentCount("QR");
        worldAtEnd = sentCount("VR");
        inGameAtEnd = app.inGame;
        connectedAtEnd = isConnected(app.connection);
        combatQuitAtEnd = app.connection.combatQuitOpen;
        screenAtEnd = app.screen;
        return true;
    });
    // The game goes on after a refusal: the world is asked again, and a
    // reconnect's entry goes on where the quit found it.
    if (refused)
        steps.push_back([&](KivaApplication& app) {
            if (!app.inGame) return true;  // left after all: the checks below say so
            return sentCount("VR") > worldAtEnd &&
                   (slow != Slow::reconnectsEntry || sentCount("AM", peer.connections()) > 0);
        });
    // A connection gone: the character list says so.
    std::vector<std::string> listTexts;
    bool lostShown = false;
    int framesOnList = 0;
    if (!refused)
        steps.push_back([&](KivaApplication& app) {
            if (framesOnList++ == 0) recordDrawnTexts(app, listTexts);
            lostShown = wasDrawn(listTexts, kConnectionLost);
            return lostShown || framesOnList > 30;
        });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, kFrameLimit, &done), 0);
    setDrawnTextObserver({});
    setUiSurfaceDrawCache(true);
    ASSERT_TRUE(done);
    if (!refused) {
        EXPECT_TRUE(lostShown) << ::testing::PrintToString(listTexts);
    }
    EXPECT_GE(framesWaiting, 5);  // frames went on during the wait
    EXPECT_TRUE(noticeDrawn);
    EXPECT_EQ(peer.connections(), connectionsAtPress);  // no connection more
    EXPECT_TRUE(peer.frameErrors().empty());
    if (refused) {
        EXPECT_EQ(quitsAtEnd, quitsAtPress + 1);
        EXPECT_EQ(sentLines().back().first, connectionsAtPress);
        EXPECT_EQ(sentCount("QR", connectionsAtPress), quitsAtPress + 1);
        EXPECT_TRUE(inGameAtEnd);
        EXPECT_TRUE(connectedAtEnd);
        EXPECT_TRUE(combatQuitAtEnd);
        if (slow == Slow::reconnectsEntry) {
            for (const char* code : {"KS", "ST", "SP", "AM"}) EXPECT_EQ(sentCount(code, 2), 1u) << code;
        }
    } else {
        EXPECT_EQ(quitsAtEnd, quitsAtPress);  // nothing to ask on a connection gone
        EXPECT_FALSE(inGameAtEnd);
        EXPECT_FALSE(connectedAtEnd);
        EXPECT_EQ(screenAtEnd, 1);  // the character list
    }
}

// Each row several times over: the wait meets the request at any point of it.
INSTANTIATE_TEST_SUITE_P(
    Rows, SlowServerQuit,
    ::testing::Combine(::testing::Values(SlowQuitRow{"WorldPollsAnsweredAfter4500ms", Slow::worldPolls},
                                         SlowQuitRow{"ReconnectsFriendsRequestHeld8s", Slow::reconnectsEntry},
                                         SlowQuitRow{"ServerGoneSilent", Slow::silent}),
                       ::testing::Range(1, 4)),
    [](const ::testing::TestParamInfo<std::tuple<SlowQuitRow, int>>& info) {
        return std::string(std::get<0>(info.param).name) + "_Run" + std::to_string(std::get<1>(info.param));
    });

// What the server holds back when "Акк" is pressed, and what the player
// does meanwhile.
enum class Held : std::uint8_t {
    walk,      // world polls, stand-up and step; a walk started just before
    itemUse,   // the bag and stats reads that follow an item's use
    chatLine,  // world polls; a chat line "hi" typed into the wait
    // The step of a walk started just before, held, or answered at once (in
    // the wait's first moments); its reply carries a chat line. After the
    // refusal "Отмена", and the walk goes on.
    stepHeld,
    stepAnsweredAtOnce,
};

struct WireQuitRow {
    const char* name;
    Held held;
};

void PrintTo(const WireQuitRow& row, std::ostream* os) { *os << row.name; }

// Each held request is answered well inside the connection's reply time,
// but two of them one after the other are past it.
constexpr int kHeldReplyMs = 2000;
constexpr int kShortReplyMs = 3000;
// Into the wait when the chat line is typed.
constexpr int kChatIntoWaitMs = 500;
const std::string kLeavingNotice = "Идёт выход из игры.";
// A step answered at once: within the wait's first moments.
constexpr int kPromptStepMs = 150;
// The chat line a step's reply carries, and its shown words.
const std::string kStepChatEvent = "00Ann - seen you step";
const std::string kStepChatWords = "seen you step";
// Frames a step is given to go out after "Отмена".
constexpr int kStepAfterCancelFrames = 600;

// A catalog item that is used from the bag, not aimed at the map.
int usableItemIndex(const KivaApplication& app) {
    for (const KivaItemCatalogEntry& e : app.itemCatalog->entries)
        if (itemCatalogEntryExists(e) && e.index > 0 && e.fields[kItemUse] != 0 && e.fields[kItemUseOnMap] == 0)
            return e.index;
    return 0;
}

class WireQuit : public RecordingPeerTest, public ::testing::WithParamInterface<std::tuple<WireQuitRow, int>> {
protected:
    void SetUp() override {
        RecordingPeerTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;  // the chat window
    }
    Held held() const { return std::get<0>(GetParam()).held; }
    bool stepRow() const { return held() == Held::stepHeld || held() == Held::stepAnsweredAtOnce; }
    bool answer(int, const std::string& code, PeerReply& out) override {
        if (code == "QR") {
            out = PeerReply::ofText("-ERR1\r\n");  // in a fight
            return true;
        }
        const int delay =
            holding && isHeld(code) ? (held() == Held::stepAnsweredAtOnce ? kPromptStepMs : kHeldReplyMs) : 0;
        if (stepRow() && (code == "VR" || isStep(code))) {
            // The server walks the hero: each step moves him, and the world shows him there.
            if (isStep(code)) {
                static const int kSteps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
                heroX += kSteps[code[1] - '0'][0];
                heroY += kSteps[code[1] - '0'][1];
            }
            const std::string events = isStep(code) ? kStepChatEvent : "";
            out = PeerReply::ofText(worldReplyText(events, player(1001, "Hero", heroX, heroY)) + "\r\n", delay);
            return true;
        }
        if (code == "VR") {
            out = heroWorld(delay);
            return true;
        }
        // The reads answer as a server does, so nothing asks them again.
        if (code == "ST") {
            out = PeerReply::ofText(statsReply(150, 50) + "\r\n", delay);
            return true;
        }
        if (code == "VB") {
            out = PeerReply::ofText("0:0#0:0#0:0#0:0\r\n", delay);
            return true;
        }
        if (delay == 0) return false;
        out = PeerReply::ofText("OK\r\n", delay);
        return true;
    }
    // The step is D and its direction.
    static bool isStep(const std::string& code) {
        return code.size() == 2 && code[0] == 'D' && code[1] >= '0' && code[1] <= '7';
    }
    bool isHeld(const std::string& code) const {
        switch (held()) {
            case Held::walk:
                return code == "VR" || code == "SP" || isStep(code);
            case Held::itemUse:
                return code == "VB" || code == "ST";
            case Held::chatLine:
                return code == "VR";
            case Held::stepHeld:
            case Held::stepAnsweredAtOnce:
                return isStep(code);
        }
        return false;
    }
    std::atomic<bool> holding{false};
    std::atomic<int> heroX{86}, heroY{63};  // where the server has the hero
};

// "Акк" waits only for the request on the wire, by that request's own reply
// time: what the workers took but had not sent goes nowhere, the frames go
// on, what the player asks meanwhile is refused with a notice, and the quit
// goes out next on the same connection, where the server's refusal opens the
// combat-quit window.
TEST_P(WireQuit, AccountWaitsOnlyForTheRequestOnTheWire) {
    const Held what = held();
    std::size_t linesAtPress = 0;
    int connectionsAtPress = 0;
    bool inGameAtEnd = false, connectedAtEnd = false, combatQuitAtEnd = false, chatTyped = false;
    sf::Clock waitClock, frameClock;
    sf::Time longestFrameGap;
    std::atomic<bool> noticeSeen{false}, stepChatSeen{false};
    std::pair<int, int> confirmedAtCancel{-1, -1}, serverAtCancel{-2, -2};
    std::size_t stepsAtCancel = 0;
    std::vector<AppStep> steps = {
        enter(), [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
        [&](KivaApplication& app) {
            // The entry's own requests are answered.
            if (sentCount("AM") == 0) return false;
            app.connection.session->replyTimeoutMs = kShortReplyMs;
            linesAtPress = sentLines().size();
            holding = true;
            if (what == Held::walk || stepRow()) {
                const std::optional<sf::Vector2i> at = pixelOfCell(app, 90, 63);
                EXPECT_TRUE(at.has_value());
                if (at) pressAt(app, at->x, at->y);
            }
            return true;
        },
        // A held request is on the wire (for the item's use: the bag read,
        // with the stats read taken along with it).
        [&, used = false](KivaApplication& app) mutable {
            if (what == Held::itemUse && !used) {
                const int usable = usableItemIndex(app);
                EXPECT_GT(usable, 0);
                app.playerItems.bag[3].StdIdx = usable;
                app.playerItems.bag[3].Count = 2;
                KivaItemActionContext context = itemActionContextOf(app.game);
                EXPECT_TRUE(useItem(context, 3));
                used = true;
                linesAtPress = sentLines().size();
                return false;
            }
            const std::vector<std::pair<int, std::string>> lines = sentLines();
            const auto since = lines.begin() + static_cast<std::ptrdiff_t>(linesAtPress);
            if (what != Held::itemUse)
                return std::any_of(since, lines.end(), [&](const auto& l) { return isHeld(l.second.substr(0, 2)); });
            if (std::none_of(since, lines.end(), [](const auto& l) { return l.second == "VB"; })) return false;
            bool statsTaken = false, readsDone = false;
            {
                KivaRefreshWorker& sender = app.connection.refresher;
                std::lock_guard<std::mutex> guard(sender.mutex);
                statsTaken = sender.runBag && sender.runStats;
                readsDone = !sender.busy.load() && !sender.wantBag && !sender.wantStats;
            }
            if (statsTaken) return true;
            // The sender took the stats read as a job of its own: the reads
            // run out and the item is used again.
            if (readsDone) used = false;
            return false;
        },
        [&](KivaApplication& app) {
            linesAtPress = sentLines().size();
            connectionsAtPress = peer.connections();
            setUiSurfaceDrawCache(false);  // every text drawn in every frame
            setDrawnTextObserver([&noticeSeen](std::string_view text, const sf::FloatRect&) {
                if (text == kLeavingNotice) noticeSeen = true;
            });
            // The chat's lines are drawn by the client's text drawer.
            app.drawText = [&stepChatSeen, draw = app.drawText](std::string_view text, float x, float y, unsigned size,
                                                                sf::Color colour, const char* font) {
                if (text.find(kStepChatWords) != std::string_view::npos) stepChatSeen = true;
                if (draw) draw(text, x, y, size, colour, font);
            };
            pressAccount()(app);
            waitClock.restart();
            frameClock.restart();
            return true;
        },
        // Until the server's answer shows, or the game is left.
        [&](KivaApplication& app) {
            longestFrameGap = std::max(longestFrameGap, frameClock.restart());
            if (what == Held::chatLine && !chatTyped &&
                waitClock.getElapsedTime().asMilliseconds() >= kChatIntoWaitMs) {
                chatTyped = true;
                typeIntoChatInput(app, "hi");
                pressKey(app, sf::Keyboard::Return);
            }
            if (!isWindowTypeOpen(app.runtime, KivaUiWindowType::combat_quit) && app.inGame) return false;
            inGameAtEnd = app.inGame;
            connectedAtEnd = isConnected(app.connection);
            combatQuitAtEnd = app.connection.combatQuitOpen;
            return true;
        },
        // The notice stays a while: a few frames to see it drawn.
        [&, frames = 0](KivaApplication&) mutable {
            return what != Held::chatLine || noticeSeen.load() || ++frames > 60;
        }};
    if (stepRow()) {
        // "Отмена", then a press on the ground: a step goes out from the
        // cell the server confirmed, and the step's chat line is drawn.
        steps.push_back([&](KivaApplication& app) {
            const sf::Vector2i at = centreOfZone(app, "combat_quit", "btn_no");
            pressAt(app, at.x, at.y);
            return true;
        });
        steps.push_back([&, frames = 0](KivaApplication& app) mutable {
            if (isWindowTypeOpen(app.runtime, KivaUiWindowType::combat_quit)) return false;
            // The figure comes to rest on the cell the client holds as confirmed.
            const KivaLocalWalkState& w = app.world.walk;
            const bool resting = !w.moving && w.tileX == w.serverTileX && w.tileY == w.serverTileY;
            if (!resting && ++frames <= kStepAfterCancelFrames) return false;
            confirmedAtCancel = {w.serverTileX, w.serverTileY};
            serverAtCancel = {heroX.load(), heroY.load()};
            stepsAtCancel = sentCount("D");
            const std::optional<sf::Vector2i> at = pixelOfCell(app, 93, 63);
            EXPECT_TRUE(at.has_value());
            if (at) pressAt(app, at->x, at->y);
            return true;
        });
        steps.push_back([&, frames = 0](KivaApplication&) mutable {
            return (sentCount("D") > stepsAtCancel && stepChatSeen.load()) || ++frames > kStepAfterCancelFrames;
        });
    }
    bool done = false;
    EXPECT_EQ(runAppScript(steps, kFrameLimit, &done), 0);
    setDrawnTextObserver({});
    setUiSurfaceDrawCache(true);
    ASSERT_TRUE(done);
    EXPECT_LT(longestFrameGap.asMilliseconds(), 1000);
    EXPECT_TRUE(inGameAtEnd);
    EXPECT_TRUE(connectedAtEnd);
    EXPECT_TRUE(combatQuitAtEnd);
    EXPECT_EQ(peer.connections(), connectionsAtPress);  // the quit on the same connection
    const std::vector<std::pair<int, std::string>> lines = sentLines();
    std::vector<std::string> afterPress;
    for (std::size_t i = linesAtPress; i < lines.size(); ++i) afterPress.push_back(lines[i].second);
    // Nothing went out after the press but the quit (and what follows the refusal).
    const auto quit = std::find(afterPress.begin(), afterPress.end(), "QR");
    EXPECT_TRUE(quit != afterPress.end()) << ::testing::PrintToString(afterPress);
    EXPECT_EQ(quit, afterPress.begin()) << ::testing::PrintToString(afterPress);
    if (what == Held::chatLine) {
        EXPECT_TRUE(chatTyped);
        EXPECT_TRUE(noticeSeen.load());
        EXPECT_EQ(std::count_if(afterPress.begin(), afterPress.end(),
                                [](const std::string& l) { return l.rfind("AC", 0) == 0; }),
                  0);
    }
    if (stepRow()) {
        EXPECT_EQ(confirmedAtCancel, serverAtCancel);  // the walk stands where the server has him
        EXPECT_GT(sentCount("D"), stepsAtCancel);      // and goes on from there
        EXPECT_TRUE(stepChatSeen.load());              // the step's reply was read
    }
    EXPECT_TRUE(peer.frameErrors().empty());
}

// Each row several times over: the press meets the held request at any point.
INSTANTIATE_TEST_SUITE_P(
    Rows, WireQuit,
    ::testing::Combine(::testing::Values(WireQuitRow{"WalkStartedJustBefore", Held::walk},
                                         WireQuitRow{"ItemUsesReads", Held::itemUse},
                                         WireQuitRow{"ChatLineIntoTheWait", Held::chatLine},
                                         WireQuitRow{"StepHeldThenCancel", Held::stepHeld},
                                         WireQuitRow{"StepAnsweredAtOnceThenCancel", Held::stepAnsweredAtOnce}),
                       ::testing::Range(1, 3)),
    [](const ::testing::TestParamInfo<std::tuple<WireQuitRow, int>>& info) {
        return std::string(std::get<0>(info.param).name) + "_Run" + std::to_string(std::get<1>(info.param));
    });

// How the server holds the step when the window's close comes.
enum class HeldStep : std::uint8_t {
    answeredLate,           // answered after 2 s, within the reply time; the quit accepted
    silentThenSecondClose,  // never answered; a second close comes during the wait
    silent,                 // never answered: the connection's reply time ends it
};

struct CloseRow {
    const char* name;
    HeldStep step;
};

void PrintTo(const CloseRow& row, std::ostream* os) { *os << row.name; }

// The reply time of the silent row's connection, and the quit's own limit,
// far shorter than the held step.
constexpr int kCloseReplyMs = 4000;
constexpr int kCloseQuitMs = 500;
// Frames the wait is watched before the second close.
constexpr int kFramesBeforeSecondClose = 30;

class CloseDuringASlowRequest : public RecordingPeerTest,
                                public ::testing::WithParamInterface<std::tuple<CloseRow, int>> {
protected:
    HeldStep step() const { return std::get<0>(GetParam()).step; }
    bool answer(int, const std::string& code, PeerReply& out) override {
        if (code == "QR") {
            out = PeerReply::ofText("OK\r\n");
            return true;
        }
        if (code == "VR") {
            out = heroWorld();
            return true;
        }
        if (code.size() != 2 || code[0] != 'D') return false;
        out = step() == HeldStep::answeredLate ? heroWorld(kHeldReplyMs) : PeerReply::of(PeerReply::Kind::Silent);
        return true;
    }
};

// A press on the ground, and the window's close while the server holds the
// step: the frames go on under the notice while the step runs to its reply
// by its own reply time, the quit goes out next, and its answer ends the
// program. A second close during the wait ends it at once, and a silent
// server's reply time ends it without a quit, nothing left to ask.
TEST_P(CloseDuringASlowRequest, TheCloseWaitsForTheStepWithTheFramesGoing) {
    const HeldStep held = step();
    std::size_t linesAtClose = 0;
    int framesWaiting = 0;
    bool closedAtOnce = true, secondClosedAtOnce = false, closedByScript = false;
    std::atomic<bool> noticeSeen{false};
    std::vector<AppStep> steps = {
        enter(), [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && worldPollQuiet(app); },
        [&](KivaApplication& app) {
            if (sentCount("AM") == 0) return false;  // the entry's own requests are answered
            app.connection.session->replyTimeoutMs = kCloseReplyMs;
            app.connection.session->quitTimeoutMs = kCloseQuitMs;
            const std::optional<sf::Vector2i> at = pixelOfCell(app, 90, 63);
            EXPECT_TRUE(at.has_value());
            if (at) pressAt(app, at->x, at->y);
            return true;
        },
        // The step is on the wire.
        [&](KivaApplication&) {
            const std::vector<std::pair<int, std::string>> lines = sentLines();
            return std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.second.rfind("D", 0) == 0; });
        },
        [&](KivaApplication& app) {
            linesAtClose = sentLines().size();
            setUiSurfaceDrawCache(false);  // every text drawn in every frame
            setDrawnTextObserver([&noticeSeen](std::string_view text, const sf::FloatRect&) {
                if (text == kQuitWaitNotice) noticeSeen = true;
            });
            closeWindowEvent(app);
            closedAtOnce = !app.window->isOpen();
            return true;
        },
        // Frames until the client closes its window; the second close in its row.
        [&](KivaApplication& app) {
            ++framesWaiting;
            if (held == HeldStep::silentThenSecondClose && framesWaiting == kFramesBeforeSecondClose) {
                closeWindowEvent(app);
                secondClosedAtOnce = !app.window->isOpen();
            }
            return false;
        }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, kFrameLimit, &done, [&](KivaApplication&) { closedByScript = true; }), 0);
    setDrawnTextObserver({});
    setUiSurfaceDrawCache(true);
    EXPECT_FALSE(closedByScript);  // the client closed its window itself
    EXPECT_FALSE(closedAtOnce);
    EXPECT_GE(framesWaiting, 5);  // frames went on during the wait
    EXPECT_TRUE(noticeSeen.load());
    const std::vector<std::pair<int, std::string>> lines = sentLines();
    std::vector<std::string> afterClose;
    for (std::size_t i = linesAtClose; i < lines.size(); ++i) afterClose.push_back(lines[i].second);
    if (held == HeldStep::answeredLate) {
        EXPECT_EQ(afterClose, std::vector<std::string>{"QR"});  // the quit, and nothing before it
    } else {
        EXPECT_EQ(afterClose, std::vector<std::string>{});  // nothing to ask: the step still holds the connection
    }
    if (held == HeldStep::silentThenSecondClose) {
        EXPECT_TRUE(secondClosedAtOnce);
        EXPECT_EQ(framesWaiting, kFramesBeforeSecondClose);
    }
    EXPECT_TRUE(peer.frameErrors().empty());
}

// Each row several times over: the close meets the held step at any point.
INSTANTIATE_TEST_SUITE_P(
    Rows, CloseDuringASlowRequest,
    ::testing::Combine(::testing::Values(CloseRow{"StepAnsweredLate", HeldStep::answeredLate},
                                         CloseRow{"SecondCloseDuringTheWait", HeldStep::silentThenSecondClose},
                                         CloseRow{"ServerGoneSilent", HeldStep::silent}),
                       ::testing::Range(1, 3)),
    [](const ::testing::TestParamInfo<std::tuple<CloseRow, int>>& info) {
        return std::string(std::get<0>(info.param).name) + "_Run" + std::to_string(std::get<1>(info.param));
    });

// A server that closes the connection on the first stats request (ST) of
// the login, and serves the reconnect as usual.
class EntryDropTest : public RecordingPeerTest {
protected:
    bool answer(int, const std::string& code, PeerReply& out) override {
        if (code == "ST" && !statsDropped.exchange(true)) {
            out = PeerReply::of(PeerReply::Kind::Close);
            return true;
        }
        if (code != "VR") return false;
        out = heroWorld();
        return true;
    }
    std::atomic<bool> statsDropped{false};
};

// The pixels of the name colour where the training dummy's tag would stand.
int dummyTagPixels(KivaApplication& app, const sf::Image& shot) {
    const std::optional<sf::Vector2i> cell = pixelOfCell(app, kTrainingDummyCellX, kTrainingDummyCellY);
    if (!cell) return 0;
    int count = 0;
    for (int y = cell->y - 50; y < cell->y; ++y)
        for (int x = cell->x - 30; x < cell->x + 30; ++x)
            if (x >= 0 && y >= 0 && static_cast<unsigned>(x) < shot.getSize().x &&
                static_cast<unsigned>(y) < shot.getSize().y &&
                near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), sf::Color(100, 255, 120)))
                ++count;
    return count;
}

// The connection drops on the login's stats request: the client reconnects
// and the game stays Hero's online game: no training dummy in the world, his
// name, the reconnect's entry on the new connection, and "Акк" writes his
// files, none of the offline character's.
TEST_F(EntryDropTest, AConnectionLostDuringTheFirstEntryIsLostAsInGame) {
    bool offline = true;
    std::string name;
    int dummyPixels = -1, frames = 0;
    std::vector<AppStep> steps = {enter(), [](KivaApplication& app) { return app.inGame; },
                                  // The reconnect's entry went out on the second connection and the world shows Hero.
                                  [&](KivaApplication& app) {
                                      return peer.connections() == 2 && isConnected(app.connection) &&
                                             sentCount("AM", 2) > 0 && app.world.localRecord.valid &&
                                             !app.connection.reconnect.reconnecting;
                                  },
                                  [&](KivaApplication& app) {
                                      if (++frames < 10) return false;
                                      offline = app.offlineGame;
                                      name = app.signIn.characterName;
                                      dummyPixels = dummyTagPixels(app, screenshot(app, "entry_drop_world.png"));
                                      return true;
                                  },
                                  pressAccount(), [](KivaApplication& app) { return !app.inGame; }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, kFrameLimit, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_FALSE(offline);
    EXPECT_EQ(name, "Hero");
    EXPECT_EQ(dummyPixels, 0);
    EXPECT_EQ(sentCount("ST", 1), 1u);  // the one the server dropped
    for (const char* code : {"FL", "KS", "ST", "SP0", "AM2"}) EXPECT_EQ(sentCount(code, 2), 1u) << code;
    const std::filesystem::path home = root->path();
    EXPECT_TRUE(std::filesystem::is_regular_file(autolootPath(home, "Hero")));
    EXPECT_TRUE(std::filesystem::is_regular_file(autoActionPath(home, "Hero")));
    EXPECT_FALSE(std::filesystem::exists(autolootPath(home, kOfflineCharacterName)));
    EXPECT_FALSE(std::filesystem::exists(autoActionPath(home, kOfflineCharacterName)));
    EXPECT_TRUE(peer.frameErrors().empty());
}

}  // namespace
