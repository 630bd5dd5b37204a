// Leaving the game and reconnecting against hostile game servers, in the
// running client: a server silent on the quit, on the world request or on a
// refresh the events asked for, one that refuses the quit, one that drops
// every connection after the login (whose reconnect notices read in order and
// whose player keeps his name tag), and one whose reply carries thousands of
// events; what one server showed is gone once its connection ends; and a
// dead character's screen says why "Акк" waits and why a rise was refused.
// Only the game server is needed (no account service).
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "app/title_screen.hpp"
#include "base/settings.hpp"
#include "demo/demo_registry.hpp"
#include "game/commands/game_screen.hpp"
#include "game/features/team_state.hpp"
#include "render/status_feed.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "ui/runtime/runtime.hpp"
#include "net/wire_constants.hpp"
#include "world/item_catalog.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "notice_pixels.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using namespace tavri::test;

namespace {

class SessionEnd : public DemoRootAppTest {
protected:
    std::size_t linesStartingWith(const std::string& prefix) const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    // The character list holds the peer's character; its enter action logs
    // in. Three reconnect attempts (the settings are read at start-up).
    std::vector<AppStep> enterSteps() {
        return {[this](KivaApplication& app) {
                    if (!app.mapImagesReady) return false;
                    setOnlineReconnectMax(3);
                    signInAsHero(app, peer.port());
                    return true;
                },
                [](KivaApplication& app) { return app.inGame && isConnected(app.connection); }};
    }
    // The same through the sign-in that sets the view's size, for the tests
    // that look at the playfield.
    std::vector<AppStep> enterWithViewSteps() {
        return {[](KivaApplication&) {
                    setOnlineReconnectMax(3);
                    return true;
                },
                signInWithViewStep(peer.port()),
                [](KivaApplication& app) { return app.inGame && isConnected(app.connection); }};
    }
    // The first entry sees its world; every world request after it drops.
    void dropWorldRequestsAfterTheFirst() {
        peer.setHandler([this](const std::string& line, PeerReply& out) {
            if (line.rfind("VR", 0) != 0) return false;
            out = entered.exchange(true) ? PeerReply::of(PeerReply::Kind::Close)
                                         : PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n");
            return true;
        });
    }
    // The world shows the hero until the test has seen what it needs before
    // the loss and calls dropAndHoldTheReconnect.
    void dropWorldRequestsWhenAsked() {
        peer.setHandler([this](const std::string& line, PeerReply& out) {
            if (line.rfind("VR", 0) != 0) return false;
            out = dropping ? PeerReply::of(PeerReply::Kind::Close)
                           : PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n");
            return true;
        });
    }
    // The next world request drops the connection, and the reconnect's
    // login waits for its greeting: the client stays without a connection
    // until the test is done.
    void dropAndHoldTheReconnect() {
        peer.hold(kPeerGreeting);
        dropping = true;
    }
    // The window's close as its close button gives it: when it began, how
    // long the close took and whether the window closed at once.
    struct TimedClose {
        std::chrono::steady_clock::time_point start;
        std::chrono::steady_clock::duration took{};
        bool atOnce = false;
    };
    static TimedClose closeTheWindow(KivaApplication& app) {
        TimedClose close;
        close.start = std::chrono::steady_clock::now();
        closeWindowEvent(app);
        close.took = std::chrono::steady_clock::now() - close.start;
        close.atOnce = !app.window->isOpen();
        return close;
    }
    std::atomic<bool> entered{false};  // declared before the peer, whose thread reads it
    std::atomic<bool> dropping{false};
    WirePeer peer;
};

TEST_F(SessionEnd, ClosingTheWindowAgainstAnUnhelpfulServer) {
    struct Case {
        const char* name;
        const char* heldCode;  // the request the server holds when the window closes ("" for none)
        PeerReply quitReply;
        bool closes;
    };
    // Silent on the world request, the close waits for it with the frames
    // going on, and a second close leaves at once.
    const std::vector<Case> cases = {
        {"silent on the quit", "QR", PeerReply::of(PeerReply::Kind::Silent), true},
        {"silent on the world request", "VR", PeerReply::ofText("OK\r\n"), false},
        {"connection closed on the quit", "", PeerReply::of(PeerReply::Kind::Close), true},
        {"quit refused in a fight", "", PeerReply::ofText("-ERR1\r\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        peer.setReply("QR", c.quitReply);
        const std::string held = c.heldCode;
        const std::size_t quitsBefore = linesStartingWith("QR");
        std::size_t worldBefore = 0;
        bool closedAtOnce = false;
        std::string lastLineAtClose;
        std::size_t worldAfterRefusal = 0;
        std::vector<AppStep> steps = enterSteps();
        steps.push_back([&](KivaApplication& app) {
            // The stand-in for the quit's own limit, where the server lets it run out.
            if (!held.empty()) app.connection.session->quitTimeoutMs = 100;
            if (held == "VR") peer.setReply("VR", PeerReply::of(PeerReply::Kind::Silent));
            worldBefore = linesStartingWith("VR");
            return true;
        });
        if (held == "VR") {
            // The world poller's request is on the wire, unanswered.
            steps.push_back([&](KivaApplication&) { return linesStartingWith("VR") > worldBefore; });
        }
        steps.push_back([&](KivaApplication& app) {
            // Otherwise no world request is on the wire: the quit goes out at once.
            if (held != "VR" && !worldPollQuiet(app)) return false;
            closeWindowEvent(app);
            closedAtOnce = !app.window->isOpen();
            const auto lines = peer.lines();
            lastLineAtClose = lines.empty() ? std::string() : lines.back();
            worldAfterRefusal = linesStartingWith("VR");
            return true;
        });
        bool secondClosedAtOnce = false;
        if (held == "VR") {
            steps.push_back([&, frames = 0](KivaApplication& app) mutable {
                EXPECT_TRUE(app.connection.quitWaiting);
                return ++frames >= 10;
            });
            steps.push_back([&](KivaApplication& app) {
                closeWindowEvent(app);
                secondClosedAtOnce = !app.window->isOpen();
                return true;
            });
        } else if (!c.closes) {
            // The combat-quit window asks; the game and its world polling go on.
            steps.push_back([&](KivaApplication& app) {
                EXPECT_TRUE(app.connection.combatQuitOpen);
                EXPECT_TRUE(app.inGame);
                return linesStartingWith("VR") > worldAfterRefusal;
            });
        }
        bool done = false;
        EXPECT_EQ(runAppScript(steps, 900, &done), 0);
        EXPECT_TRUE(done);
        EXPECT_EQ(closedAtOnce, c.closes);
        if (held == "VR") {
            EXPECT_TRUE(secondClosedAtOnce);
            EXPECT_EQ(linesStartingWith("QR"), quitsBefore);  // the connection held to the end
        }
        if (!held.empty()) {
            EXPECT_EQ(lastLineAtClose, held + "\r\n");  // still unanswered
        }
        if (held != "VR") {
            EXPECT_EQ(linesStartingWith("QR"), quitsBefore + 1);
        }
        EXPECT_TRUE(peer.frameErrors().empty());
    }
}

TEST_F(SessionEnd, AServerThatDropsEveryConnectionAfterTheLoginGetsTheLimitedAttempts) {
    dropWorldRequestsAfterTheFirst();
    std::vector<std::string> notices;
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication& app) {
        if (notices.empty() || notices.back() != app.notice) notices.push_back(app.notice);
        return !app.inGame;
    });
    steps.push_back([](KivaApplication& app) {
        // Back on the account's character list, which stays behind the error text.
        EXPECT_EQ(app.screen, 1);
        EXPECT_EQ(app.signIn.errorText, "Потеряна связь с сервером.");
        EXPECT_EQ(app.statusFeed.sticky, "");  // the reconnect's line went with it
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1200, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(peer.connections(), 4);  // the login and three attempts
    const std::vector<std::string> progress = {"Переподключение к серверу... (1/3)",
                                               "Переподключение к серверу... (2/3)",
                                               "Переподключение к серверу... (3/3)"};
    for (const std::string& line : progress)
        EXPECT_NE(std::find(notices.begin(), notices.end(), line), notices.end()) << line;
}

TEST_F(SessionEnd, AReconnectSettlesOnceTheWorldShowsThePlayer) {
    std::atomic<bool> dropped{false};
    peer.setHandler([&](const std::string& line, PeerReply& out) {
        if (line.rfind("VR", 0) != 0) return false;
        out = dropped.exchange(true) ? PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n")
                                     : PeerReply::of(PeerReply::Kind::Close);
        return true;
    });
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication& app) {
        return peer.connections() == 2 && isConnected(app.connection) && !app.connection.reconnect.reconnecting;
    });
    steps.push_back([](KivaApplication& app) {
        EXPECT_EQ(app.notice, "Подключение восстановлено (1/3).");
        EXPECT_EQ(app.connection.reconnect.failedAttempts, 0);
        EXPECT_EQ(app.connection.reconnect.attemptNumber, 0);
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    EXPECT_TRUE(done);
}

TEST_F(SessionEnd, AReconnectWhoseWorldNeverShowsThePlayerEndsWithoutTheSettledNotice) {
    // The first world request drops the connection; every world reply after
    // the reconnect shows someone else only.
    std::atomic<bool> dropped{false};
    peer.setHandler([&](const std::string& line, PeerReply& out) {
        if (line.rfind("VR", 0) != 0) return false;
        out = dropped.exchange(true) ? PeerReply::ofText(worldReplyText("", player(1500, "Rival", 88, 63)) + "\r\n")
                                     : PeerReply::of(PeerReply::Kind::Close);
        return true;
    });
    std::vector<std::string> notices;
    std::vector<AppStep> steps = enterSteps();
    // Twelve replies without the player end the reconnecting state.
    steps.push_back([&](KivaApplication& app) {
        if (notices.empty() || notices.back() != app.notice) notices.push_back(app.notice);
        return peer.connections() == 2 && isConnected(app.connection) && !app.connection.reconnect.reconnecting;
    });
    int frames = 0;
    steps.push_back([&](KivaApplication& app) {
        if (notices.empty() || notices.back() != app.notice) notices.push_back(app.notice);
        return ++frames >= 30;
    });
    bool inGame = false, connected = false;
    std::string progressLine = "?";
    steps.push_back([&](KivaApplication& app) {
        inGame = app.inGame;
        connected = isConnected(app.connection);
        progressLine = app.statusFeed.sticky;
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(inGame);
    EXPECT_TRUE(connected);
    EXPECT_EQ(progressLine, "");  // no longer reconnecting
    EXPECT_EQ(peer.connections(), 2);
    EXPECT_GE(linesStartingWith("VR"), 13u);  // the dropped one and twelve without the player
    EXPECT_NE(std::find(notices.begin(), notices.end(), "Переподключение к серверу... (1/3)"), notices.end());
    for (const std::string& notice : notices) EXPECT_EQ(notice.find("Подключение восстановлено"), std::string::npos);
}

// World replies: the scripted events ride in the next reply, then plain ones.
class RefreshEvents : public SessionEnd {
protected:
    void SetUp() override {
        SessionEnd::SetUp();
        peer.setReply("VB", PeerReply::ofText("0\r\n"));
        peer.setHandler([this](const std::string& line, PeerReply& out) {
            if (line.rfind("VR", 0) != 0) return false;
            std::string events;
            {
                std::lock_guard<std::mutex> lock(mutex);
                events.swap(pendingEvents);
            }
            out = PeerReply::ofText(worldReplyText(events, player(1001, "Hero", 86, 63)) + "\r\n");
            return true;
        });
    }
    void send(std::string events) {
        std::lock_guard<std::mutex> lock(mutex);
        pendingEvents = std::move(events);
    }
    static std::string repeated(const std::string& event, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += event + ";";
        return text;
    }
    std::mutex mutex;
    std::string pendingEvents;
};

TEST_F(RefreshEvents, OneReplyOfThousandsOfEventsAsksOnceForEachAndKeepsTheTeamCapped) {
    // Crafting results and an ordinary item in a bag slot ask for the bag,
    // timed texts for the stats, and joins name ever new members.
    std::string events = repeated("27", 1000) + repeated("083:57", 200) + repeated("18x", 400);
    for (int i = 0; i < 200; ++i) events += "36m" + std::to_string(i) + ";";
    ASSERT_LT(events.size(), 8000u);
    std::size_t bagBefore = 0, statsBefore = 0;
    int settle = 0;
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication&) {
        bagBefore = linesStartingWith("VB");
        statsBefore = linesStartingWith("ST");
        send(events);
        return true;
    });
    steps.push_back([&](KivaApplication& app) { return app.game.team.members.size() >= kTeamMemberCap; });
    // The answers come back and several more replies pass.
    steps.push_back([&](KivaApplication&) {
        return linesStartingWith("VB") > bagBefore && linesStartingWith("ST") > statsBefore && ++settle >= 30;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done,
                           [&](KivaApplication& app) {
                               EXPECT_EQ(app.game.team.members.size(), kTeamMemberCap);
                               EXPECT_EQ(app.game.team.members.front(), "m0");
                               EXPECT_FALSE(app.game.commandState.bagRefreshRunning);
                           }),
              0);
    EXPECT_TRUE(done);
    EXPECT_EQ(linesStartingWith("VB"), bagBefore + 1);
    EXPECT_EQ(linesStartingWith("ST"), statsBefore + 1);
    EXPECT_TRUE(peer.frameErrors().empty());
}

TEST_F(RefreshEvents, ASilentServerOnARefreshLeavesTheFramesComingAndTheCloseQuick) {
    struct Case {
        const char* name;
        const char* event;
        const char* code;
    };
    const std::vector<Case> cases = {
        {"bag refresh", "27", "VB"},
        {"stats refresh", "18x", "ST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string code = c.code;
        const int connectionsBefore = peer.connections();
        std::size_t before = 0;
        int framesWhileWaiting = 0, framesAfterClose = 0;
        bool closedAtOnce = true, secondClosedAtOnce = false;
        std::string lastLineAtClose;
        std::chrono::steady_clock::time_point waitStart, closeStart, closeEnd, secondEnd;
        std::vector<AppStep> steps = enterSteps();
        steps.push_back([&](KivaApplication& app) {
            app.connection.session->quitTimeoutMs = 100;  // the stand-in for the quit's own limit
            peer.setReply(code, PeerReply::of(PeerReply::Kind::Silent));
            before = linesStartingWith(code);
            send(std::string(c.event) + ";");
            return true;
        });
        steps.push_back([&](KivaApplication&) {
            if (linesStartingWith(code) <= before) return false;
            waitStart = std::chrono::steady_clock::now();
            return true;
        });
        // The request stays unanswered while the client draws on.
        steps.push_back([&](KivaApplication&) { return ++framesWhileWaiting >= 60; });
        steps.push_back([&](KivaApplication& app) {
            const auto lines = peer.lines();
            lastLineAtClose = lines.empty() ? std::string() : lines.back();
            closeStart = std::chrono::steady_clock::now();
            closeWindowEvent(app);
            closeEnd = std::chrono::steady_clock::now();
            closedAtOnce = !app.window->isOpen();
            return true;
        });
        // The close waits for the request with the frames going; a second
        // close leaves at once.
        steps.push_back([&](KivaApplication&) { return ++framesAfterClose >= 10; });
        steps.push_back([&](KivaApplication& app) {
            closeWindowEvent(app);
            secondEnd = std::chrono::steady_clock::now();
            secondClosedAtOnce = !app.window->isOpen();
            return true;
        });
        bool done = false;
        EXPECT_EQ(runAppScript(steps, 900, &done), 0);
        EXPECT_TRUE(done);
        EXPECT_EQ(framesWhileWaiting, 60);
        // Seventy frames and the two closes take far less than one reply time-out.
        EXPECT_LT(secondEnd - waitStart, std::chrono::milliseconds(kReplyTimeoutMs / 2));
        EXPECT_LT(closeEnd - closeStart, std::chrono::milliseconds(kReplyTimeoutMs / 4));
        EXPECT_EQ(lastLineAtClose, code + "\r\n");  // still unanswered
        EXPECT_FALSE(closedAtOnce);
        EXPECT_EQ(framesAfterClose, 10);
        EXPECT_TRUE(secondClosedAtOnce);
        EXPECT_EQ(linesStartingWith("QR"), 0u);                // the request held the connection to the end
        EXPECT_EQ(peer.connections(), connectionsBefore + 1);  // no reconnect on the way out
        peer.setReply(code, PeerReply::ofText(code == "VB" ? "0\r\n" : "OK\r\n"));
    }
}

// Pixels of a rectangle that differ between two shots by more than a small
// step in some channel.
int changedPixels(const sf::Image& a, const sf::Image& b, const sf::IntRect& r) {
    int count = 0;
    for (int y = std::max(0, r.top); y < r.top + r.height; ++y)
        for (int x = std::max(0, r.left); x < r.left + r.width; ++x) {
            const auto ux = static_cast<unsigned>(x), uy = static_cast<unsigned>(y);
            if (ux >= a.getSize().x || uy >= a.getSize().y) continue;
            if (!near(a.getPixel(ux, uy), b.getPixel(ux, uy), 24)) ++count;
        }
    return count;
}

int pixelsOfColour(const sf::Image& image, const sf::FloatRect& r, sf::Color colour) {
    int count = 0;
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
        for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x)
            count += near(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour) ? 1 : 0;
    return count;
}

// While the client reconnects to an online world, the offline game's
// training dummy stays away: no name tag stands over its cell.
TEST_F(SessionEnd, TheOfflineDummyDoesNotShowWhileTheClientReconnects) {
    dropWorldRequestsWhenAsked();
    std::vector<sf::Image> shots;
    sf::Vector2i hero;
    bool downBefore = false;
    std::vector<AppStep> steps = enterWithViewSteps();
    steps.push_back([this](KivaApplication&) {
        dropAndHoldTheReconnect();
        return true;
    });
    // Frames drawn between two frames without a connection, while in game.
    steps.push_back([&](KivaApplication& app) {
        const bool down = app.inGame && !isConnected(app.connection);
        if (down && downBefore) {
            shots.push_back(screenshot(app, "reconnect_no_dummy.png"));
            hero = playerPixel(app);
        }
        downBefore = down;
        return shots.size() == 3 || !app.inGame;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1200, &done), 0);
    ASSERT_TRUE(done);
    ASSERT_FALSE(shots.empty());
    // The dummy's cell is four cells east and one south of the player's; its
    // name would stand just above the player's head height there.
    const sf::FloatRect tag(static_cast<float>(hero.x + 80 - 25), static_cast<float>(hero.y - 28 - 8), 51.f, 17.f);
    for (const sf::Image& shot : shots) EXPECT_EQ(pixelsOfColour(shot, tag, sf::Color(100, 255, 120)), 0);
}

// The attempt numbers of the reconnect notices among `lines`, top down.
std::vector<int> attemptsSaid(const std::vector<std::string>& lines) {
    const std::string head = "Переподключение к серверу... (";
    std::vector<int> numbers;
    for (const std::string& line : lines)
        if (line.rfind(head, 0) == 0) numbers.push_back(std::stoi(line.substr(head.size())));
    return numbers;
}

// While the client reconnects, the notice lines say the attempts in the
// order they were made, each once.
TEST_F(SessionEnd, TheNoticeLinesSayEachReconnectAttemptOnceInOrder) {
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;  // its notice lines
    dropWorldRequestsAfterTheFirst();
    std::vector<std::vector<int>> said;  // each change of what the lines say
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication& app) {
        for (const KivaUiWindowDefinition& window : app.runtime.profile.windows)
            for (const KivaUiZoneDefinition& zone : window.zones) {
                if (zone.kind != KivaUiZoneKind::system_messages) continue;
                // Notices that stay however long the attempts take: the
                // order and the count are what this reads, not the ageing.
                KivaUiZoneDefinition lasting = zone;
                lasting.system_message_duration_sec = 3600.f;
                const std::vector<int> numbers = attemptsSaid(statusFeedLines(app.statusFeed, lasting, app.fonts));
                if (said.empty() || said.back() != numbers) said.push_back(numbers);
            }
        return !app.inGame;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1200, &done), 0);
    ASSERT_TRUE(done);
    ASSERT_FALSE(said.empty());
    for (const std::vector<int>& numbers : said) {
        SCOPED_TRACE(::testing::PrintToString(numbers));
        for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_LT(numbers[i - 1], numbers[i]);
    }
    EXPECT_NE(std::find(said.begin(), said.end(), std::vector<int>{1, 2, 3}), said.end());
}

// The stats name a guild the world never shows with the player: his name
// tag stays as the world showed it while the client reconnects.
TEST_F(SessionEnd, ThePlayersNameTagStaysAsTheWorldShowedItWhileTheClientReconnects) {
    dropWorldRequestsWhenAsked();
    peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
    std::optional<sf::Image> before;
    std::vector<sf::Image> during;
    sf::Vector2i hero;
    bool connectedBefore = false, downBefore = false;
    std::vector<AppStep> steps = enterWithViewSteps();
    // Each shot is of a frame drawn after one in the same state.
    steps.push_back([&](KivaApplication& app) {
        const bool connected = app.inGame && isConnected(app.connection) && app.world.localRecord.valid;
        const bool down = app.inGame && app.connection.reconnect.reconnecting && !isConnected(app.connection);
        if (connected && connectedBefore && !before) {
            before = screenshot(app, "reconnect_tag_before.png");
            hero = playerPixel(app);
            dropAndHoldTheReconnect();
        }
        if (before && down && downBefore) during.push_back(screenshot(app, "reconnect_tag_during.png"));
        connectedBefore = connected;
        downBefore = down;
        return during.size() == 3 || !app.inGame;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1200, &done), 0);
    ASSERT_TRUE(done);
    ASSERT_TRUE(before.has_value());
    ASSERT_FALSE(during.empty());
    const sf::FloatRect tag(static_cast<float>(hero.x - 80), static_cast<float>(hero.y - 90), 160.f, 100.f);
    const sf::Color guild(255, 250, 0);
    const int guildBefore = pixelsOfColour(*before, tag, guild);
    for (const sf::Image& shot : during) EXPECT_EQ(pixelsOfColour(shot, tag, guild), guildBefore);
}

// What a player sees of the world at one moment: the cells of the other
// figure and of the exit the first server placed (each from a cell above it
// to its lower edge), and the minimap; and what the world holds of them.
struct WorldShot {
    sf::Image image;
    std::vector<sf::IntRect> cells;  // the figure's, the exit's
    sf::FloatRect minimap;
    bool figureKnown = false;  // the world holds the other figure
    bool exitKnown = false;    // and the exit
    bool eyeKnown = false;     // the magic eye holds sightings
};

constexpr int kAnn = 1002;
// On the grass and on the road, clear of the hero's name tag.
const sf::Vector2i kAnnCell(83, 60), kExitCell(83, 63);
const sf::Color kSighting(255, 90, 90);

sf::IntRect cellOnScreen(const KivaApplication& app, sf::Vector2i cell) {
    const std::optional<sf::Vector2i> at = pixelOfCell(app, cell.x, cell.y);
    const std::optional<sf::Vector2i> right = pixelOfCell(app, cell.x + 1, cell.y);
    EXPECT_TRUE(at && right);
    if (!at || !right) return {};
    const int side = right->x - at->x;
    return {at->x - side * 2 / 5, at->y - side * 3 / 2, side * 4 / 5, side * 2};
}

WorldShot shootWorld(KivaApplication& app, const std::string& file) {
    WorldShot shot;
    shot.cells = {cellOnScreen(app, kAnnCell), cellOnScreen(app, kExitCell)};
    shot.minimap = zoneRectOf(app, "side_panel", "minimap");
    shot.image = screenshot(app, file);
    for (const KivaVrEntity& e : app.world.snapshot.entities) {
        shot.figureKnown = shot.figureKnown || e.id == kAnn;
        shot.exitKnown = shot.exitKnown || (e.isExitMarker && sf::Vector2i(e.tileX, e.tileY) == kExitCell);
    }
    shot.eyeKnown = !app.game.magicEye.points.empty();
    return shot;
}

// A step that waits `frames` frames with the animations held still, then
// takes the shot.
AppStep shootAfter(int frames, WorldShot& shot, const std::string& file) {
    auto waited = std::make_shared<int>(0);
    return [=, &shot](KivaApplication& app) {
        app.heldAnimationSeconds = 0.f;
        if (++*waited < frames) return false;
        *waited = 0;
        shot = shootWorld(app, file);
        return true;
    };
}

AppStep pressAccount() {
    return [](KivaApplication& app) {
        const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_account");
        pressAt(app, at.x, at.y);
        return true;
    };
}

// Back to the title from the character list, and Play with both fields empty.
AppStep playOfflineFromTitle() {
    return [](KivaApplication& app) {
        backToTitle(app);
        setTextFieldText(app.signIn.accountField, "");
        setTextFieldText(app.signIn.passwordField, "");
        pressPlay(app);
        return app.inGame;
    };
}

// The first server shows another player beside the hero, an exit's swirl on
// the road and magic-eye sightings; the second shows the hero alone.
TEST_F(SessionEnd, WhatOneServerShowedIsGoneOfflineAndOnTheNextServer) {
    peer.setReply("VR",
                  PeerReply::ofText(worldReplyText("2090:60:92:61;", player(1001, "Hero", 86, 63) + ";E83:63;" +
                                                                         player(kAnn, "Ann", kAnnCell.x, kAnnCell.y)) +
                                    "\r\n"));
    WirePeer second;
    second.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
    WorldShot fresh, online, offline, next;
    std::size_t secondWorldReplies = 0;
    const auto worldRequests = [](const WirePeer& p) {
        const auto lines = p.lines();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("VR", 0) == 0; });
    };
    const std::vector<AppStep> steps = {
        // A fresh client offline: what the offline game looks like.
        [](KivaApplication& app) { return app.mapImagesReady && enterOfflineWithTenCellView(app); },
        shootAfter(5, fresh, "world_end_fresh.png"),
        pressAccount(),
        [](KivaApplication& app) { return !app.inGame; },
        signInWithViewStep(peer.port()),
        [](KivaApplication& app) {
            const auto& e = app.world.snapshot.entities;
            return app.inGame && isConnected(app.connection) && !app.game.magicEye.points.empty() &&
                   std::any_of(e.begin(), e.end(), [](const KivaVrEntity& v) { return v.id == kAnn; });
        },
        shootAfter(5, online, "world_end_online.png"),
        pressAccount(),
        [](KivaApplication& app) { return !app.inGame && app.screen == 1; },
        playOfflineFromTitle(),
        shootAfter(5, offline, "world_end_offline.png"),
        pressAccount(),
        [](KivaApplication& app) { return !app.inGame; },
        signInWithViewStep(second.port()),
        [&](KivaApplication& app) { return app.inGame && isConnected(app.connection) && worldRequests(second) >= 3; },
        shootAfter(5, next, "world_end_next_server.png"),
        [&](KivaApplication&) {
            secondWorldReplies = static_cast<std::size_t>(worldRequests(second));
            return true;
        }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 2400, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_GE(secondWorldReplies, 3u);

    // The first server's figure, exit and sightings show while on it...
    EXPECT_TRUE(online.figureKnown);
    EXPECT_TRUE(online.exitKnown);
    EXPECT_TRUE(online.eyeKnown);
    for (const sf::IntRect& cell : fresh.cells)
        EXPECT_GT(changedPixels(fresh.image, online.image, cell), cell.width * cell.height / 20);
    EXPECT_GT(pixelsOfColour(online.image, online.minimap, kSighting), 0);
    // ...and none after it, offline or on the next server.
    for (const auto& [where, shot] : {std::pair<const char*, const WorldShot*>{"offline", &offline},
                                      std::pair<const char*, const WorldShot*>{"next server", &next}}) {
        SCOPED_TRACE(where);
        EXPECT_FALSE(shot->figureKnown);
        EXPECT_FALSE(shot->exitKnown);
        EXPECT_FALSE(shot->eyeKnown);
        for (const sf::IntRect& cell : fresh.cells)
            EXPECT_LT(changedPixels(fresh.image, shot->image, cell), cell.width * cell.height / 50);
        EXPECT_EQ(pixelsOfColour(shot->image, shot->minimap, kSighting),
                  pixelsOfColour(fresh.image, fresh.minimap, kSighting));
    }
}

// The local player as the client holds him: where and how he stands, what
// shows him and the view around him, written out so a difference names itself.
std::string playerState(const KivaApplication& app) {
    const KivaLocalWalkState& w = app.world.walk;
    const KivaCamera& c = app.world.camera;
    return "map " + std::to_string(w.mapId) + "/" + std::to_string(app.world.loginFields.mapId) + " cell " +
           std::to_string(w.tileX) + "," + std::to_string(w.tileY) + " drawn " + std::to_string(w.drawX) + "," +
           std::to_string(w.drawY) + " goal " + std::to_string(w.walkToX) + "," + std::to_string(w.walkToY) +
           " moving " + std::to_string(w.moving) + " facing " + std::to_string(w.facing) + " hp " +
           std::to_string(w.hp) + "/" + std::to_string(w.maxHp) + " figure " + std::to_string(w.figure) + " sitting " +
           std::to_string(w.sitting) + " view " + std::to_string(c.originX) + "," + std::to_string(c.originY) +
           " name " + app.signIn.characterName + " id " + std::to_string(localEntityId(app)) + " dark " +
           std::to_string(app.ambience.darkMap) + " light " + std::to_string(app.ambience.lightLevel) +
           " death window " + std::to_string(isWindowTypeOpen(app.runtime, KivaUiWindowType::restore_player));
}

// What he carries and the weather over him, the user's wind among it.
std::string carriedAndWeather(const KivaApplication& app) {
    std::string text = "bag";
    for (const KivaItemInstance& i : app.playerItems.bag)
        text += " " + std::to_string(i.StdIdx) + "x" + std::to_string(i.Count);
    text += " worn";
    for (const KivaItemInstance& i : app.playerItems.equipment) text += " " + std::to_string(i.StdIdx);
    text += " viewed bag";
    for (const KivaItemInstance& i : app.otherItems.bag) text += " " + std::to_string(i.StdIdx);
    text += " totals";
    for (int n : app.itemCounters) text += " " + std::to_string(n);
    const KivaWeatherState& w = app.weather;
    return text + " weather " + std::to_string(w.kind) + "/" + std::to_string(w.intensity) + " wind " +
           std::to_string(w.windDirectionIndex) + "/" + std::to_string(w.windStrengthSetting);
}

// The server put the hero in the cave, facing another way, in another
// figure, with its own bag and gear under its snow, and he lies dead there
// when it drops the connection: the offline game after it starts as a fresh
// client's does, alive on the valley's road crossing with the first figure,
// the offline gear, no snow and no death window; the wind the user set blows
// on.
TEST_F(SessionEnd, TheOfflineGameAfterADeathOnlineStartsAsAFreshClientsDoes) {
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;  // its death window
    WirePeerAccount account;
    account.loginReply = "12:12:51:1001:60:0\r\n";
    WirePeer cave(account);
    cave.setReply("VR", PeerReply::ofText(worldReplyText("", "P401:Hero:1001:14:12:0:100") + "\r\n"));
    cave.setReply("ST", PeerReply::ofText(statsReply(0, 51, 3, 0, 14, 12) + "\r\n"));
    std::string freshState, deadState, afterState, freshItems, deadItems, afterItems;
    sf::Image fresh, dead, after;
    sf::IntRect around, deathWindow;
    int frames = 0;
    // The frame after a few with the animations held still.
    const auto settled = [&frames](KivaApplication& app) {
        app.heldAnimationSeconds = 0.f;
        if (++frames < 5) return false;
        frames = 0;
        return true;
    };
    const std::vector<AppStep> steps = {
        [&](KivaApplication& app) {
            if (!app.mapImagesReady) return false;
            // The user's wind, set before any server.
            app.runtime.editableOwners.setDevWeatherWind(-40);
            // The cave's world asks for its bag and snows; its bag and
            // gear hold the offline bag's last item where offline none is.
            const int last = app.playerItems.bag[4].StdIdx;
            EXPECT_GT(last, 0);
            cave.setReply("VR", PeerReply::ofText(worldReplyText("27;502:80;", "P401:Hero:1001:14:12:0:100") + "\r\n"));
            const std::string one = std::to_string(last) + ":1", none = "0:1";
            std::string bag = one + "#" + none + "#" + one;
            for (int slot = 3; slot < 30; ++slot) bag += "#" + (slot == 7 ? one : none);
            std::string worn;
            for (int slot = 0; slot < 9; ++slot) worn += (slot == 1 || slot == 4 ? one : none) + "#";
            cave.setReply("VB", PeerReply::ofText(bag + "\r\n"));
            cave.setReply("VM", PeerReply::ofText(worn + "7:8:9:\r\n"));
            return enterOfflineWithTenCellView(app);
        },
        [&](KivaApplication& app) {
            if (!settled(app)) return false;
            freshState = playerState(app);
            freshItems = carriedAndWeather(app);
            // Five cells each way around the start cell.
            const auto from = pixelOfCell(app, 81, 58), to = pixelOfCell(app, 92, 69);
            EXPECT_TRUE(from && to);
            if (from && to) around = {from->x, from->y, to->x - from->x, to->y - from->y};
            fresh = screenshot(app, "offline_fresh.png");
            return true;
        },
        pressAccount(),
        [](KivaApplication& app) { return !app.inGame; },
        signInWithViewStep(cave.port()),
        [&](KivaApplication& app) {
            if (!app.inGame || !isWindowTypeOpen(app.runtime, KivaUiWindowType::restore_player) ||
                app.weather.kind != 2 || app.playerItems.bag[7].StdIdx <= 0 || !settled(app))
                return false;
            deadState = playerState(app);
            deadItems = carriedAndWeather(app);
            for (const KivaUiRuntimeWindow& w : app.runtime.windows)
                if (w.open && w.definition && w.definition->type == KivaUiWindowType::restore_player)
                    deathWindow = sf::IntRect(w.rect);
            dead = screenshot(app, "offline_dead_online.png");
            // The server drops him where he lies; no reconnect.
            setOnlineReconnectMax(0);
            cave.setReply("VR", PeerReply::of(PeerReply::Kind::Close));
            return true;
        },
        [](KivaApplication& app) { return !app.inGame && app.screen == 1; },
        playOfflineFromTitle(),
        [&](KivaApplication& app) {
            if (!settled(app)) return false;
            afterState = playerState(app);
            afterItems = carriedAndWeather(app);
            after = screenshot(app, "offline_after_death_online.png");
            return true;
        }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
    ASSERT_TRUE(done);
    // Online he stood elsewhere, dead, under the death window...
    EXPECT_NE(deadState, freshState);
    EXPECT_NE(deadState.find("hp 0/"), std::string::npos) << deadState;
    ASSERT_GT(deathWindow.width * deathWindow.height, 0);
    EXPECT_GT(changedPixels(fresh, dead, deathWindow), deathWindow.width * deathWindow.height / 4);
    EXPECT_NE(deadItems.find("weather 2/80"), std::string::npos) << deadItems;
    EXPECT_NE(deadItems.find("totals 7 8 "), std::string::npos) << deadItems;
    // ...offline after it, he stands where a fresh client's player stands,
    // with what a fresh client's player carries.
    EXPECT_EQ(afterState, freshState);
    EXPECT_EQ(afterItems, freshItems);
    EXPECT_NE(freshItems.find("wind 6/40"), std::string::npos) << freshItems;
    ASSERT_GT(around.width * around.height, 0);
    EXPECT_LT(changedPixels(fresh, after, around), around.width * around.height / 100);
    EXPECT_LT(changedPixels(fresh, after, deathWindow), deathWindow.width * deathWindow.height / 100);
}

// A title editor: its button, and how the test leaves it.
struct TitleEditor {
    const char* what;
    sf::FloatRect button;
    std::function<void(KivaApplication&)> leave;
    std::function<bool(const KivaApplication&)> open;
};

const TitleEditor kTitleEditors[] = {
    {"interface editor", kTitleUiEditorRect, [](KivaApplication& app) { leaveUiEditor(app.uiEditor); },
     [](const KivaApplication& app) { return app.uiEditor.active; }},
    {"particle editor", kTitleParticleEditorRect,
     [](KivaApplication& app) {
         if (app.particleEditor.onLeave) app.particleEditor.onLeave();
     },
     [](const KivaApplication& app) { return app.particleEditor.open; }},
};

// Each editor opened from the title and left again: its player state and a
// shot of it, settled, under the editor's name.
std::vector<AppStep> visitEditors(std::map<std::string, std::string>& states, std::map<std::string, sf::Image>& shots,
                                  const std::string& tag) {
    std::vector<AppStep> steps;
    auto frames = std::make_shared<int>(0);
    for (const TitleEditor& editor : kTitleEditors) {
        steps.push_back([&editor](KivaApplication& app) {
            const sf::FloatRect& r = editor.button;
            pressAt(app, static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f));
            EXPECT_TRUE(editor.open(app)) << editor.what;
            return true;
        });
        steps.push_back([&editor, &states, &shots, frames, tag](KivaApplication& app) {
            app.heldAnimationSeconds = 0.f;
            if (++*frames < 5) return false;
            *frames = 0;
            states[editor.what] = playerState(app);
            shots[editor.what] =
                screenshot(app, "editor_world_" + tag + "_" + std::to_string(&editor - kTitleEditors) + ".png");
            editor.leave(app);
            return true;
        });
        steps.push_back([](KivaApplication& app) { return !app.inGame && app.screen == 0; });
    }
    return steps;
}

// The editors open on the offline world as a fresh client's do, whatever the
// last game showed: after a game in the dark cave, "Акк" and Escape to the
// title, each editor stands on the valley's start cell in daylight, with the
// offline character's name.
TEST_F(SessionEnd, TheEditorsAfterAnOnlineGameOpenOnTheWorldAFreshStartShows) {
    WirePeerAccount account;
    account.loginReply = "10:12:51:1001:150:0\r\n";
    WirePeer cave(account);
    cave.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 10, 12)) + "\r\n"));
    std::map<std::string, std::string> freshStates, afterStates;
    std::map<std::string, sf::Image> freshShots, afterShots;
    std::string caveState;
    int frames = 0;
    std::vector<AppStep> steps = {[](KivaApplication& app) {
        if (!app.mapImagesReady) return false;
        setVisSizeX(10);  // the view the sign-in below sets
        setVisSizeY(10);
        return true;
    }};
    for (AppStep& step : visitEditors(freshStates, freshShots, "fresh")) steps.push_back(std::move(step));
    steps.push_back(signInWithViewStep(cave.port()));
    steps.push_back([&](KivaApplication& app) {
        app.heldAnimationSeconds = 0.f;
        if (!app.inGame || !isConnected(app.connection) || app.world.walk.mapId != 51 || !app.world.localRecord.valid ||
            ++frames < 5)
            return false;
        caveState = playerState(app);
        return true;
    });
    steps.push_back(pressAccount());
    steps.push_back([](KivaApplication& app) { return !app.inGame && app.screen == 1; });
    steps.push_back([](KivaApplication& app) {
        pressKey(app, sf::Keyboard::Escape);
        return app.screen == 0;
    });
    for (AppStep& step : visitEditors(afterStates, afterShots, "after_cave")) steps.push_back(std::move(step));
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_NE(caveState.find("map 51/51"), std::string::npos) << caveState;
    EXPECT_NE(caveState.find("dark 1"), std::string::npos) << caveState;
    for (const TitleEditor& editor : kTitleEditors) {
        SCOPED_TRACE(editor.what);
        EXPECT_EQ(afterStates[editor.what], freshStates[editor.what]);
        EXPECT_NE(freshStates[editor.what].find("map 50/0 cell 86,63"), std::string::npos) << freshStates[editor.what];
        const sf::Image& fresh = freshShots[editor.what];
        const sf::Image& after = afterShots[editor.what];
        ASSERT_EQ(fresh.getSize(), after.getSize());
        const sf::Vector2u size = fresh.getSize();
        const sf::IntRect whole(0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
        EXPECT_LT(changedPixels(fresh, after, whole), static_cast<int>(size.x * size.y / 100));
    }
}

bool feedHolds(const KivaApplication& app, const std::string& text) {
    const auto& lines = app.statusFeed.lines;
    return std::any_of(lines.begin(), lines.end(), [&](const KivaStatusFeedLine& l) { return l.text == text; });
}

// A dead character: the death window keeps every press from the screen
// behind it, "Акк" too, and says so; a rise the server refuses says why.
TEST_F(SessionEnd, TheDeathWindowSaysWhyAkkWaitsAndWhyARiseWasRefused) {
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;  // its death window
    // The hero lies dead in the world too: no hit points.
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", "P201:Hero:1001:86:63:0:100") + "\r\n"));
    peer.setReply("ST", PeerReply::ofText(statsReply(0, 50) + "\r\n"));
    peer.setReply("RS", PeerReply::ofText("-ERR\r\n"));
    sf::Image dead, afterAccount, afterRise;
    sf::FloatRect corner;
    bool inGameAfterAccount = false, waitNoticed = false, refusalNoticed = false;
    int frames = 0;
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication& app) {
        if (!isWindowTypeOpen(app.runtime, KivaUiWindowType::restore_player) || ++frames < 5) return false;
        frames = 0;
        dead = screenshot(app, "death_window.png");
        const sf::FloatRect area = app.gameArea;
        corner = {area.left, area.top + area.height - 140.f, std::min(640.f, area.width), 140.f};
        const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_account");
        pressAt(app, at.x, at.y);
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        if (++frames < 5) return false;
        frames = 0;
        inGameAfterAccount = app.inGame;
        waitNoticed = feedHolds(app, "Вы погибли: сначала воскресните");
        afterAccount = screenshot(app, "death_account_pressed.png");
        const sf::Vector2i at = centreOfZone(app, "restore_player", "btn_restore");
        pressAt(app, at.x, at.y);
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        if (++frames < 5) return false;
        refusalNoticed = feedHolds(app, "Вы ещё живы");
        afterRise = screenshot(app, "death_rise_refused.png");
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(inGameAfterAccount);
    EXPECT_TRUE(waitNoticed);
    EXPECT_GT(newNoticePixels(dead, afterAccount, corner), 40);
    EXPECT_TRUE(refusalNoticed);
    EXPECT_GT(newNoticePixels(afterAccount, afterRise, corner), 40);
    EXPECT_EQ(linesStartingWith("QR"), 0u);
}

// Centre of bag cell `slot` in the bag window's 6 x 5 grid.
sf::Vector2i bagCellCentre(const KivaApplication& app, int slot) {
    const sf::FloatRect r = zoneRectOf(app, "bag", "bag_items");
    const float w = r.width / 6.f, h = r.height / 5.f;
    return {static_cast<int>(r.left + w * static_cast<float>(slot % 6) + w / 2.f),
            static_cast<int>(r.top + h * static_cast<float>(slot / 6) + h / 2.f)};
}

// Pixels of two cell-sized boxes of one shot that differ: an item drawn in
// one cell and not in the other.
int cellsDiffer(const sf::Image& shot, sf::Vector2i a, sf::Vector2i b) {
    int count = 0;
    for (int dy = -18; dy <= 18; dy += 2)
        for (int dx = -18; dx <= 18; dx += 2)
            count += near(shot.getPixel(static_cast<unsigned>(a.x + dx), static_cast<unsigned>(a.y + dy)),
                          shot.getPixel(static_cast<unsigned>(b.x + dx), static_cast<unsigned>(b.y + dy)), 16)
                         ? 0
                         : 1;
    return count;
}

// The server holds an item in the first bag cell. Each entry empties the
// bag the last connection sent; the bag window then asks for it again and
// shows the item, after a return through "Акк" as after a reconnect.
TEST_F(SessionEnd, TheBagWindowShowsTheServersBagAgainAfterAReturnAndAfterAReconnect) {
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;  // its bag window
    struct Case {
        const char* name;
        bool reconnect;
    };
    const std::vector<Case> cases = {{"back through Акк", false}, {"after a reconnect", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> dropNext{false};
        peer.setHandler([&](const std::string& line, PeerReply& out) {
            if (line.rfind("VR", 0) != 0) return false;
            out = dropNext.exchange(false)
                      ? PeerReply::of(PeerReply::Kind::Close)
                      : PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n");
            return true;
        });
        const int connectionsBefore = peer.connections();
        int itemIndex = 0, frames = 0, settle = 0;
        std::size_t askedFirst = 0, askedAgain = 0;
        int firstShown = 0, shownAgain = 0;
        std::vector<AppStep> steps = {[&](KivaApplication& app) {
            // An item of the catalogue, as the server's bag holds it.
            if (!app.itemCatalog) return false;
            for (const KivaItemCatalogEntry& e : app.itemCatalog->entries)
                if (itemIndex == 0 && e.index >= 1 && itemCatalogEntryExists(e)) itemIndex = e.index;
            peer.setReply("VB", PeerReply::ofText(std::to_string(itemIndex) + ":1\r\n"));
            return itemIndex > 0;
        }};
        for (AppStep& step : enterSteps()) steps.push_back(std::move(step));
        const auto openBag = [](KivaApplication& app) {
            if (!isWindowOpen(app.runtime, "bag")) {
                const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_bag");
                pressAt(app, at.x, at.y);
            }
            return isWindowOpen(app.runtime, "bag");
        };
        // The bag shown a few frames after the item arrived, or after it
        // failed to within the frames a bag takes.
        const auto shootBag = [&](int& shown, std::size_t& asked) {
            return [&, shownAt = &shown, askedAt = &asked](KivaApplication& app) {
                app.heldAnimationSeconds = 0.f;
                const bool arrived = app.playerItems.bag[0].StdIdx == itemIndex;
                if (!arrived && ++frames < 300) return false;  // a bag that never comes is given up on
                if (arrived && ++settle < 10) return false;    // drawn a few frames after it came
                frames = settle = 0;
                *askedAt = linesStartingWith("VB");
                const sf::Image shot = screenshot(app, "bag_again.png");
                *shownAt = cellsDiffer(shot, bagCellCentre(app, 0), bagCellCentre(app, 1));
                return true;
            };
        };
        steps.push_back(openBag);
        steps.push_back(shootBag(firstShown, askedFirst));
        if (c.reconnect) {
            steps.push_back([&](KivaApplication&) {
                dropNext = true;
                return true;
            });
            steps.push_back([&](KivaApplication& app) {
                return peer.connections() == connectionsBefore + 2 && isConnected(app.connection) &&
                       !app.connection.reconnect.reconnecting;
            });
        } else {
            steps.push_back(pressAccount());
            steps.push_back([](KivaApplication& app) {
                if (app.inGame || app.screen != 1) return false;
                enterSelectedCharacter(app);
                return true;
            });
            steps.push_back([](KivaApplication& app) { return app.inGame && isConnected(app.connection); });
        }
        steps.push_back(openBag);
        steps.push_back(shootBag(shownAgain, askedAgain));
        bool done = false;
        EXPECT_EQ(runAppScript(steps, 2400, &done), 0);
        ASSERT_TRUE(done);
        EXPECT_GT(firstShown, 20);
        EXPECT_GE(askedFirst, 1u);
        // Asked once more, and drawn in its cell again.
        EXPECT_GT(askedAgain, askedFirst);
        EXPECT_GT(shownAgain, 20);
    }
}

}  // namespace

// A server that answers the reconnect's login and entry but none of its
// world requests, or after the login nothing at all: the window closes as
// promptly as it does before a reconnect, the frames go on meanwhile, and
// the quit goes out when no request holds the connection; while one does,
// the close waits for it and a second close leaves at once.
TEST_F(SessionEnd, ClosingAfterAReconnectWaitsNoLongerOnAServerGoneSilent) {
    struct Case {
        const char* name;
        bool pollOnTheWire;  // the world request unanswered when the window closes
        bool silentOnAll;    // nothing after the login is answered
    };
    for (const Case& c :
         {Case{"between world requests", false, false}, Case{"with a world request unanswered", true, false},
          Case{"with the entry's first request unanswered", false, true}}) {
        SCOPED_TRACE(c.name);
        const int base = peer.connections();
        entered = false;
        // Between world requests: nothing on the wire, the entry answered and
        // the first world request not yet made. The server keeps the entry's
        // last answer back until the test closes, so no world request can go
        // out first however slow the frames.
        const bool betweenRequests = !c.pollOnTheWire && !c.silentOnAll;
        // The first connection sees its world once, then drops; the next one
        // hears no world request, or nothing.
        peer.setHandler([this, base, all = c.silentOnAll, betweenRequests](const std::string& line, PeerReply& out) {
            if (all && peer.connections() - base >= 2) {
                out = PeerReply::of(PeerReply::Kind::Silent);
                return true;
            }
            if (betweenRequests && peer.connections() - base >= 2 && line.rfind("FL", 0) == 0) peer.hold("AM");
            if (line.rfind("VR", 0) != 0) return false;
            if (peer.connections() - base >= 2)
                out = PeerReply::of(PeerReply::Kind::Silent);
            else
                out = entered.exchange(true)
                          ? PeerReply::of(PeerReply::Kind::Close)
                          : PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n");
            return true;
        });
        std::size_t quitsBefore = 0;
        const std::size_t attackModesBefore = linesStartingWith("AM");
        bool closedAtOnce = false;
        int framesWhileHeld = 0;
        std::string lastLineAtClose;
        std::chrono::steady_clock::time_point closeStart;
        std::chrono::steady_clock::duration closing{};
        std::vector<AppStep> steps = enterSteps();
        steps.push_back([&](KivaApplication& app) {
            if (peer.connections() - base != 2 || !isConnected(app.connection) || !app.connection.reconnect.settling)
                return false;
            if (c.silentOnAll) return app.connection.refresher.busy.load();
            if (c.pollOnTheWire) return app.connection.vrPoller.busy.load();
            // The login's attack mode and the reconnect's, held.
            return linesStartingWith("AM") == attackModesBefore + 2;
        });
        if (c.silentOnAll) {
            // The frames go on while the server holds the entry's first request.
            steps.push_back([&](KivaApplication& app) {
                EXPECT_TRUE(isConnected(app.connection));
                return ++framesWhileHeld >= 30;
            });
        }
        steps.push_back([&](KivaApplication& app) {
            if (betweenRequests) {
                // The entry's last answer arrives; until a frame takes it, no
                // world request goes out.
                peer.release("AM");
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (app.connection.refresher.busy.load() && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                EXPECT_TRUE(worldPollQuiet(app));
            }
            quitsBefore = linesStartingWith("QR");
            lastLineAtClose = peer.lines().back();
            const TimedClose close = closeTheWindow(app);
            closeStart = close.start;
            closing = close.took;
            closedAtOnce = close.atOnce;
            return true;
        });
        // A request unanswered: the close waits for it with the frames going
        // on, and a second close leaves at once.
        bool secondClosedAtOnce = false;
        if (!betweenRequests) {
            steps.push_back([&, frames = 0](KivaApplication&) mutable { return ++frames >= 10; });
            steps.push_back([&](KivaApplication& app) {
                secondClosedAtOnce = closeTheWindow(app).atOnce;
                return true;
            });
        }
        bool done = false;
        EXPECT_EQ(runAppScript(steps, 2000, &done), 0);
        const auto ended = std::chrono::steady_clock::now() - closeStart;
        peer.release("AM");  // the next case's login asks for its attack mode
        ASSERT_TRUE(done);
        EXPECT_EQ(closedAtOnce, betweenRequests);
        if (!betweenRequests) {
            EXPECT_TRUE(secondClosedAtOnce);
            EXPECT_EQ(linesStartingWith("QR"), quitsBefore);  // the connection held to the end
        }
        // Before a reconnect a close waits at most the quit's own time-out for
        // the server, and the client ends soon after.
        EXPECT_LT(closing, std::chrono::seconds(10));
        EXPECT_LT(ended, std::chrono::seconds(10));
        if (c.silentOnAll) {
            // The entry's requests go out one by one, the world's after them.
            EXPECT_EQ(lastLineAtClose, "FL\r\n");
        } else if (!c.pollOnTheWire) {
            EXPECT_EQ(linesStartingWith("QR"), quitsBefore + 1);
            EXPECT_EQ(peer.lines().back(), "QR\r\n");
        }
        EXPECT_TRUE(peer.frameErrors().empty());
    }
}

// The reconnect's entry: the server hears friends, spells, stats, the stand
// phase and the attack mode in the first login's order, before any world
// request, and the client keeps what they answered.
TEST_F(SessionEnd, AReconnectsEntryGoesOutInTheLoginsOrderAndItsRepliesAreKept) {
    const std::string firstStats = statsReply(150, 50);
    std::string laterStats = firstStats;
    laterStats.replace(laterStats.find("Night Owls"), 10, "Wolves");
    const int base = peer.connections();
    std::mutex seenMutex;
    std::vector<std::string> seenAfter;  // the reconnected connection's lines
    peer.setHandler([&, base](const std::string& line, PeerReply& out) {
        const bool later = peer.connections() - base >= 2;
        if (later) {
            std::lock_guard<std::mutex> guard(seenMutex);
            seenAfter.push_back(line.substr(0, line.find('\r')));
        }
        if (line.rfind("ST", 0) == 0) {
            out = PeerReply::ofText((later ? laterStats : firstStats) + "\r\n");
            return true;
        }
        if (line.rfind("AM", 0) == 0) {
            out = PeerReply::ofText("OK\r\n");
            return true;
        }
        return false;
    });
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication& app) {
        EXPECT_EQ(app.signIn.characterName, "Hero@Night Owls");
        setAttackMode(app.game, 0);
        peer.dropConnection();
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        return peer.connections() - base == 2 && isConnected(app.connection) && !app.connection.reconnect.reconnecting;
    });
    bool done = false;
    int attackMode = -1;
    std::string name;
    steps.push_back([&](KivaApplication& app) {
        attackMode = app.game.commandState.attackMode;
        name = app.signIn.characterName;
        return true;
    });
    EXPECT_EQ(runAppScript(steps, 2400, &done), 0);
    peer.setHandler({});  // it reads this test's locals
    ASSERT_TRUE(done);
    std::vector<std::string> seen;
    {
        std::lock_guard<std::mutex> guard(seenMutex);
        seen = seenAfter;
    }
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5),
              (std::vector<std::string>{"FL", "KS", "ST", "SP0", "AM2"}));
    EXPECT_NE(std::find(seen.begin() + 5, seen.end(), "VR"), seen.end());
    EXPECT_EQ(name, "Hero@Wolves");
    EXPECT_EQ(attackMode, 2);
    EXPECT_TRUE(peer.frameErrors().empty());
}

namespace {

// What the notice lines will say once every timed notice shown now has aged:
// the persistent line alone.
std::vector<std::string> lastingNoticeLines(const KivaApplication& app) {
    std::vector<std::string> lines;
    for (const KivaUiWindowDefinition& window : app.runtime.profile.windows)
        for (const KivaUiZoneDefinition& zone : window.zones) {
            if (zone.kind != KivaUiZoneKind::system_messages) continue;
            const double later = statusFeedNow() + zone.system_message_duration_sec + 1.0;
            for (std::string& line : statusFeedLinesAt(app.statusFeed, zone, &app.fonts, later))
                lines.push_back(std::move(line));
        }
    return lines;
}

// How the player asks to leave while the reconnect's entry waits for the
// server's friends list, and how the server answers the quit.
struct LeaveDuringEntry {
    const char* name;
    bool closeWindow;  // the window's close instead of "Акк"
    bool refused;      // "-ERR1", then "Отмена"; else the connection closed on the quit
};

void PrintTo(const LeaveDuringEntry& c, std::ostream* out) { *out << c.name; }

class LeaveDuringAReconnectsEntry : public SessionEnd, public ::testing::WithParamInterface<LeaveDuringEntry> {};

// The game goes on after the quit: the connection it ends on hears the
// whole entry in the login's order, the spellbook lists the spells the
// server knows, and the reconnect's line is gone.
TEST_P(LeaveDuringAReconnectsEntry, TheEntryStillGoesOutAndTheReconnectsLineGoes) {
    const LeaveDuringEntry c = GetParam();
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;  // its spellbook
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
    peer.setReply("KS", PeerReply::ofText("Каменная кожа:fortis:10:12:20:22;Молния:fulgur:9:11:15:23;"
                                          "Свет:lux:3:3:50:24\r\n"));
    peer.setReply("QR", c.refused ? PeerReply::ofText("-ERR1\r\n") : PeerReply::of(PeerReply::Kind::Close));
    std::mutex seenMutex;
    std::map<int, std::vector<std::string>> seen;  // each connection's requests, by its number
    peer.setHandler([&](const std::string& line, PeerReply&) {
        std::lock_guard<std::mutex> guard(seenMutex);
        seen[peer.connections()].push_back(line.substr(0, line.find('\r')));
        return false;
    });
    // The entry's requests the connection the client is on heard so far.
    const auto entrySoFar = [&] {
        std::vector<std::string> entry;
        std::lock_guard<std::mutex> guard(seenMutex);
        for (const std::string& line : seen[peer.connections()])
            if (line == "FL" || line == "KS" || line == "ST" || line == "SP0" || line == "AM2") entry.push_back(line);
        return entry;
    };
    std::size_t friendsBefore = 0;
    std::vector<std::string> notices, entry, book, lasting;
    bool inGame = false, windowOpen = false;
    std::string persistent = "?";
    std::vector<AppStep> steps = enterSteps();
    // The connection drops; the reconnect's first entry request waits for
    // its answer.
    steps.push_back([&](KivaApplication&) {
        friendsBefore = linesStartingWith("FL");
        peer.hold("FL");
        peer.dropConnection();
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        if (linesStartingWith("FL") <= friendsBefore || !isConnected(app.connection)) return false;
        peer.release("FL");
        if (c.closeWindow) {
            closeWindowEvent(app);
        } else {
            const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_account");
            pressAt(app, at.x, at.y);
        }
        return true;
    });
    if (c.refused) {
        steps.push_back([](KivaApplication& app) {
            if (!isWindowTypeOpen(app.runtime, KivaUiWindowType::combat_quit)) return false;
            const sf::Vector2i at = centreOfZone(app, "combat_quit", "btn_no");
            pressAt(app, at.x, at.y);
            return true;
        });
    }
    steps.push_back([&](KivaApplication& app) {
        if (notices.empty() || notices.back() != app.notice) notices.push_back(app.notice);
        inGame = app.inGame;
        windowOpen = app.window->isOpen();
        persistent = app.statusFeed.sticky;
        entry = entrySoFar();
        return app.inGame && isConnected(app.connection) && !app.connection.reconnect.reconnecting &&
               app.game.knownSpells.spells.size() == 3 && !entry.empty() && entry.back() == "AM2";
    });
    // The spellbook, opened, asks for the spells again.
    steps.push_back([](KivaApplication& app) {
        const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_book");
        pressAt(app, at.x, at.y);
        return true;
    });
    steps.push_back([](KivaApplication& app) { return isWindowOpen(app.runtime, "spellbook"); });
    for (AppStep& step : drawnTextsOf("spellbook", book)) steps.push_back(std::move(step));
    steps.push_back([&](KivaApplication& app) {
        persistent = app.statusFeed.sticky;
        lasting = lastingNoticeLines(app);
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
    peer.setHandler({});  // it reads this test's locals
    EXPECT_TRUE(done);
    EXPECT_TRUE(inGame);
    EXPECT_TRUE(windowOpen);
    EXPECT_EQ(entry, (std::vector<std::string>{"FL", "KS", "ST", "SP0", "AM2"}));
    for (const char* name : {"Каменная кожа", "Молния", "Свет"})
        EXPECT_NE(std::find(book.begin(), book.end(), name), book.end())
            << name << " in " << ::testing::PrintToString(book);
    EXPECT_EQ(persistent, "");
    EXPECT_EQ(lasting, std::vector<std::string>{});
    if (!c.refused) {
        // The quit's failure ended the connection: a new reconnect, counted from its first attempt.
        EXPECT_EQ(peer.connections(), 3);
        EXPECT_NE(std::find(notices.begin(), notices.end(), "Переподключение к серверу... (1/3)"), notices.end())
            << ::testing::PrintToString(notices);
        for (const std::string& notice : notices) EXPECT_EQ(notice.find("(2/3)"), std::string::npos) << notice;
    } else {
        EXPECT_EQ(peer.connections(), 2);
    }
    EXPECT_TRUE(peer.frameErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(SessionEnd, LeaveDuringAReconnectsEntry,
                         ::testing::Values(LeaveDuringEntry{"AkkRefused", false, true},
                                           LeaveDuringEntry{"WindowCloseRefused", true, true},
                                           LeaveDuringEntry{"AkkConnectionClosedOnTheQuit", false, false}),
                         [](const ::testing::TestParamInfo<LeaveDuringEntry>& info) { return info.param.name; });

std::size_t countRequests(const std::vector<std::string>& lines, const std::string& code) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(code, 0) == 0; }));
}

// Ends the test process as a failure when no frame came for a minute: the
// client's main thread waits for good.
class FrozenClientWatch {
public:
    FrozenClientWatch() : thread_([this] { watch(); }) {}
    ~FrozenClientWatch() {
        stop_ = true;
        thread_.join();
    }
    void frameShown() { lastFrameMs_ = nowMs(); }

private:
    static long long nowMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void watch() {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (nowMs() - lastFrameMs_ > 60000) {
                std::fprintf(stderr, "FAILED: no frame for a minute, the client froze\n");
                std::_Exit(3);
            }
        }
    }
    std::atomic<long long> lastFrameMs_{nowMs()};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// How long the server keeps back the login of a reconnect that the player
// left for the character list: within the client's reply time, or past it.
struct LeftReconnect {
    const char* name;
    int heldMs;
};

void PrintTo(const LeftReconnect& c, std::ostream* out) { *out << c.name; }

class AReconnectLeftBehind : public SessionEnd, public ::testing::WithParamInterface<std::tuple<LeftReconnect, int>> {};

// "Акк" refused, the connection drops, and the player leaves through the
// combat-quit window and enters Hero again before the reconnect's login
// returns: the new game keeps its connection and its world polls, the old
// attempt's connection hears nothing more, and the window closes as usual.
TEST_P(AReconnectLeftBehind, TouchesNeitherTheNextGameNorTheClose) {
    const LeftReconnect c = std::get<0>(GetParam());
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
    peer.setReply("QR", PeerReply::ofText("-ERR1\r\n"));
    std::chrono::steady_clock::time_point attemptAt, closeStart;
    std::chrono::steady_clock::duration closing{};
    const KivaGameSession* newSession = nullptr;
    bool sameGame = true, closedAtOnce = false;
    std::size_t pollsAtAnswer = 0;
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([](KivaApplication& app) {
        const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_account");
        pressAt(app, at.x, at.y);
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        if (!isWindowTypeOpen(app.runtime, KivaUiWindowType::combat_quit)) return false;
        peer.setReply("QR", PeerReply::ofText("OK\r\n"));  // the last close is let go
        peer.hold(peerLoginOf(2));
        peer.dropConnection();
        return true;
    });
    // The reconnect's login is on the wire, unanswered.
    steps.push_back([&](KivaApplication& app) {
        if (!app.connection.reconnect.reconnecting || peer.loginLines().size() < 6) return false;
        attemptAt = std::chrono::steady_clock::now();
        const sf::Vector2i at = centreOfZone(app, "combat_quit", "btn_yes");
        pressAt(app, at.x, at.y);
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        if (app.inGame || app.screen != 1) return false;
        signInAsHero(app, peer.port());
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        if (!app.inGame || !isConnected(app.connection)) return false;
        newSession = app.connection.session.get();
        return true;
    });
    const auto watch = [&](KivaApplication& app) {
        if (app.connection.session.get() != newSession || !isConnected(app.connection) || peer.connections() != 3)
            sameGame = false;
    };
    // The new game's world polls go on while the old login is kept back ...
    steps.push_back([&](KivaApplication& app) {
        watch(app);
        if (std::chrono::steady_clock::now() - attemptAt < std::chrono::milliseconds(c.heldMs)) return false;
        pollsAtAnswer = countRequests(peer.linesOf(3), "VR");
        peer.release(peerLoginOf(2));
        return true;
    });
    // ... and after the server answers it.
    steps.push_back([&](KivaApplication& app) {
        watch(app);
        return !sameGame || countRequests(peer.linesOf(3), "VR") >= pollsAtAnswer + 3;
    });
    steps.push_back([&](KivaApplication& app) {
        watch(app);
        const TimedClose close = closeTheWindow(app);
        closeStart = close.start;
        closing = close.took;
        closedAtOnce = close.atOnce;
        return true;
    });
    bool done = false;
    {
        // A client that froze ends the run as a failure instead of holding it.
        FrozenClientWatch frozen;
        for (AppStep& step : steps)
            step = [&frozen, step = std::move(step)](KivaApplication& app) {
                frozen.frameShown();
                return step(app);
            };
        EXPECT_EQ(runAppScript(steps, 6000, &done), 0);
    }
    const auto ended = std::chrono::steady_clock::now() - closeStart;
    peer.release(peerLoginOf(2));
    ASSERT_TRUE(done);
    EXPECT_TRUE(sameGame);
    // The world polls went on while the old login was kept back (one a
    // second when idle).
    EXPECT_GE(pollsAtAnswer, 3u);
    EXPECT_TRUE(closedAtOnce);
    EXPECT_LT(closing, std::chrono::seconds(10));
    EXPECT_LT(ended, std::chrono::seconds(10));
    EXPECT_EQ(peer.connections(), 3);
    EXPECT_EQ(peer.linesOf(2), std::vector<std::string>{});
    const std::vector<std::string> next = peer.linesOf(3);
    EXPECT_EQ(countRequests(next, "ST"), 1u) << ::testing::PrintToString(next);
    EXPECT_EQ(countRequests(next, "SP0"), 1u) << ::testing::PrintToString(next);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.back(), "QR\r\n");
    EXPECT_TRUE(peer.frameErrors().empty());
}

// The outcome hung on the timing: each row runs three times, each run a
// process of its own.
const LeftReconnect kLeftReconnects[] = {{"LoginAnsweredAfter12s", 12000}, {"LoginAnsweredAfter25s", 25000}};

INSTANTIATE_TEST_SUITE_P(SessionEnd, AReconnectLeftBehind,
                         ::testing::Combine(::testing::ValuesIn(kLeftReconnects), ::testing::Range(0, 3)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

class ASecondLoss : public SessionEnd, public ::testing::WithParamInterface<int> {};

// A reconnect whose world never showed the player ends; the next, separate
// loss counts its attempts from the first and makes all of them.
TEST_P(ASecondLoss, CountsItsAttemptsFromTheFirst) {
    const int limit = GetParam();
    std::atomic<bool> failing{false};  // every login from now on loses its connection at the entry
    // The first connection drops on its second world request; the next two
    // lose theirs at the reconnect's entry; the third attempt stays, and its
    // world shows someone else only.
    peer.setHandler([&](const std::string& line, PeerReply& out) {
        const int connection = peer.connections();
        if (connection == 2 || connection == 3 || failing) {
            out = PeerReply::of(PeerReply::Kind::Close);
            return true;
        }
        if (line.rfind("VR", 0) != 0) return false;
        if (connection == 1)
            out = entered.exchange(true) ? PeerReply::of(PeerReply::Kind::Close)
                                         : PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n");
        else
            out = PeerReply::ofText(worldReplyText("", player(1500, "Rival", 88, 63)) + "\r\n");
        return true;
    });
    // The reconnect's persistent line, each change of it.
    std::vector<std::string> lines;
    const auto note = [&](KivaApplication& app) {
        if (lines.empty() || lines.back() != app.statusFeed.sticky) lines.push_back(app.statusFeed.sticky);
    };
    std::vector<AppStep> steps = {[this, limit](KivaApplication& app) {
        if (!app.mapImagesReady) return false;
        setOnlineReconnectMax(limit);
        signInAsHero(app, peer.port());
        return true;
    }};
    steps.push_back([&](KivaApplication& app) {
        note(app);
        return peer.connections() == 4 && isConnected(app.connection) && !app.connection.reconnect.reconnecting;
    });
    steps.push_back([&](KivaApplication& app) {
        note(app);
        failing = true;
        peer.dropConnection();
        return true;
    });
    std::string notice;
    steps.push_back([&](KivaApplication& app) {
        note(app);
        notice = app.signIn.errorText;
        return !app.inGame;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 30000, &done), 0);
    peer.setHandler({});  // it reads this test's locals
    ASSERT_TRUE(done);
    const auto progress = [limit](int n) {
        return "Переподключение к серверу... (" + std::to_string(n) + "/" + std::to_string(limit) + ")";
    };
    // The first sequence's three attempts, its silent end, then the second's
    // attempts from the first to the limit, and the account screen.
    std::vector<std::string> expected = {""};
    for (int n = 1; n <= 3; ++n) expected.push_back(progress(n));
    expected.push_back("");
    for (int n = 1; n <= limit; ++n) expected.push_back(progress(n));
    expected.push_back("");
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(notice, "Потеряна связь с сервером.");
    EXPECT_EQ(peer.connections(), 4 + limit);
}

INSTANTIATE_TEST_SUITE_P(SessionEnd, ASecondLoss, ::testing::Values(3, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "ReconnectMax" + std::to_string(info.param);
                         });
}  // namespace
