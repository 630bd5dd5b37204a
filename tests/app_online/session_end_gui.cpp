// Leaving the game and reconnecting against hostile game servers, in the
// running client: a server silent on the quit or on the world request, one
// that refuses the quit, and one that drops every connection after the
// login. Only the game server is needed (no account service).
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "base/settings.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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
        if (!held.empty()) EXPECT_EQ(lastLineAtClose, held + "\r\n");  // still unanswered
        if (held != "VR") EXPECT_EQ(linesStartingWith("QR"), quitsBefore + 1);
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

}  // namespace
