// Leaving the game and reconnecting against hostile game servers, in the
// running client: a server silent on the quit, on the world request or on a
// refresh the events asked for, one that refuses the quit, one that drops
// every connection after the login, and one whose reply carries thousands of
// events. Only the game server is needed (no account service).
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "base/settings.hpp"
#include "game/features/team_state.hpp"
#include "net/wire_constants.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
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
    WirePeer peer;
};

TEST_F(SessionEnd, ClosingTheWindowAgainstAnUnhelpfulServer) {
    struct Case {
        const char* name;
        const char* heldCode;  // the request the server holds when the window closes ("" for none)
        PeerReply quitReply;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"silent on the quit", "QR", PeerReply::of(PeerReply::Kind::Silent), true},
        {"silent on the world request", "VR", PeerReply::ofText("OK\r\n"), true},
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
            app.connection.session->quitTimeoutMs = 100;  // the stand-in for the quit's own limit
            if (held == "VR") peer.setReply("VR", PeerReply::of(PeerReply::Kind::Silent));
            worldBefore = linesStartingWith("VR");
            return true;
        });
        if (held == "VR") {
            // The world poller's request is on the wire, unanswered.
            steps.push_back([&](KivaApplication&) { return linesStartingWith("VR") > worldBefore; });
        }
        steps.push_back([&](KivaApplication& app) {
            closeWindowEvent(app);
            closedAtOnce = !app.window->isOpen();
            const auto lines = peer.lines();
            lastLineAtClose = lines.empty() ? std::string() : lines.back();
            worldAfterRefusal = linesStartingWith("VR");
            return true;
        });
        if (!c.closes) {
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
    // The first entry sees its world; every world request after it drops.
    std::atomic<bool> entered{false};
    peer.setHandler([&](const std::string& line, PeerReply& out) {
        if (line.rfind("VR", 0) != 0) return false;
        out = entered.exchange(true) ? PeerReply::of(PeerReply::Kind::Close)
                                     : PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n");
        return true;
    });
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
        int framesWhileWaiting = 0;
        bool closedAtOnce = false;
        std::string lastLineAtClose;
        std::chrono::steady_clock::time_point waitStart, closeStart, closeEnd;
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
        bool done = false;
        EXPECT_EQ(runAppScript(steps, 900, &done), 0);
        EXPECT_TRUE(done);
        EXPECT_EQ(framesWhileWaiting, 60);
        // Sixty frames and the close take far less than one reply time-out.
        EXPECT_LT(closeEnd - waitStart, std::chrono::milliseconds(kReplyTimeoutMs / 2));
        EXPECT_LT(closeEnd - closeStart, std::chrono::milliseconds(kReplyTimeoutMs / 4));
        EXPECT_EQ(lastLineAtClose, code + "\r\n");  // still unanswered
        EXPECT_TRUE(closedAtOnce);
        EXPECT_EQ(peer.connections(), connectionsBefore + 1);  // no reconnect on the way out
        peer.setReply(code, PeerReply::ofText(code == "VB" ? "0\r\n" : "OK\r\n"));
    }
}

}  // namespace
