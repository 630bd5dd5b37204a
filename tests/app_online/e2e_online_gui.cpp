// Online play end to end: typed account and password, Play, the character
// list, the login, a press on the playfield, a dropped connection and its
// reconnect, then closing the window; the game server's log of received
// lines is what is checked.
#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "app/sign_in.hpp"
#include "support/account_peer.hpp"
#include "support/cwd_guard.hpp"
#include "support/demo_root.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace fs = std::filesystem;
using namespace tavri::test;

namespace {

class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        fs::current_path(root->path());
        setStartupLogPathForTesting(root->path() / "startup.log");
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", "")));
        peer.setReply("D", PeerReply::ofText("12:0:\r\n"));
        // Other test runs on this machine may hold port 80 for a moment.
        for (int i = 0; i < 100 && !web->listening(); ++i) {
            web.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            web = std::make_unique<AccountPeer>();
        }
        ASSERT_TRUE(web->listening());
        web->setAccount("acc", "secret", "Hero#127.0.0.1#demo#" + std::to_string(peer.port()));
    }
    void TearDown() override {
        resetSettingsToDefaults();
        setLogicalSize(1600, 900);
    }
    bool sawLine(const std::string& prefix) const {
        const auto lines = peer.lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    std::unique_ptr<TempDir> root = makeDemoRoot();
    CwdGuard cwd;
    WirePeer peer;
    std::unique_ptr<AccountPeer> web = std::make_unique<AccountPeer>();
};

std::vector<AppStep> signInSteps() {
    return {[](KivaApplication& app) {
                setTextFieldText(app.signIn.accountField, "");
                pressAt(app, 600, 230);  // account field
                typeText(app, "acc");
                pressKey(app, sf::Keyboard::Tab);
                typeText(app, "secret");
                pressKey(app, sf::Keyboard::Return);  // Play
                return true;
            },
            [](KivaApplication& app) { return app.screen == 1 && !app.signIn.characters.empty(); },
            [](KivaApplication& app) {
                pressAt(app, 500, 540);  // enter
                return true;
            },
            [](KivaApplication& app) { return app.inGame; }};
}

TEST_F(OnlineTest, SignsInWalksReconnectsAndSendsQuitOnClose) {
    std::vector<AppStep> steps = signInSteps();
    steps.push_back([](KivaApplication& app) {
        EXPECT_EQ(app.world.walk.tileX, 86);
        pressAt(app, playerPixel(app).x + 3 * 20, playerPixel(app).y, false);  // three cells east
        return true;
    });
    steps.push_back([](KivaApplication& app) {
        // The shared test display may move the focus or the pointer in
        // between: press again until the goal took.
        if (app.world.walk.walkToX != 89) {
            pressAt(app, playerPixel(app).x + 3 * 20, playerPixel(app).y, false);
            return false;
        }
        releaseAt(app, playerPixel(app).x + 3 * 20, playerPixel(app).y);
        return true;
    });
    steps.push_back([&](KivaApplication&) { return sawLine("D2") && sawLine("SP1") && sawLine("VR"); });
    steps.push_back([&](KivaApplication& app) {
        if (app.world.walk.moving) return false;
        peer.dropConnection();
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        return peer.connections() >= 2 && isConnected(app.connection) && !app.connection.reconnect.reconnecting;
    });
    steps.push_back([](KivaApplication& app) {
        EXPECT_NE(app.notice.find("(1/20)"), std::string::npos) << app.notice;
        closeWindowEvent(app);
        return true;
    });
    bool done = false;
    testing::internal::CaptureStderr();
    const int status = runAppScript(steps, 1500, &done);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    EXPECT_TRUE(sawLine("QR"));
    EXPECT_TRUE(peer.frameErrors().empty());
    ASSERT_FALSE(web->requests().empty());
    EXPECT_EQ(queryValue(web->requests().front(), "AccName"), "acc") << web->requests().front();
    // The password goes to the services, never into a log.
    EXPECT_EQ(readFileText(root->path() / "startup.log").find("secret"), std::string::npos);
    EXPECT_EQ(err.find("secret"), std::string::npos);
}

TEST_F(OnlineTest, WhenEveryReconnectFailsTheAccountScreenReturns) {
    // A server of its own that goes away for good.
    auto gone = std::make_unique<WirePeer>();
    gone->setReply("VR", PeerReply::ofText(worldReplyText("", "")));
    web->setAccount("acc", "secret", "Hero#127.0.0.1#demo#" + std::to_string(gone->port()));
    std::vector<AppStep> steps = signInSteps();
    steps.push_back([&](KivaApplication&) {
        setOnlineReconnectMax(2);
        gone.reset();
        return true;
    });
    steps.push_back([](KivaApplication& app) { return !app.inGame; });
    steps.push_back([](KivaApplication& app) {
        // The account's character list, shown behind the error text on the title screen.
        EXPECT_EQ(app.screen, 1);
        EXPECT_FALSE(app.signIn.errorText.empty());
        EXPECT_EQ(app.connection.session, nullptr);
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 2000, &done), 0);
    EXPECT_TRUE(done);
}

}  // namespace
