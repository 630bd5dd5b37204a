// A reconnect the player left for the character list, with no window (the
// display serves the map's textures): the frame loop's background work run
// by hand, so that the thread sanitizer build sees the reconnect's thread,
// the workers and the sessions they use.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "app/walking.hpp"
#include "app/world_replies.hpp"
#include "base/settings.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/demo_root.hpp"
#include "support/wire_peer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace tavri::test;

namespace {

std::size_t countRequests(const std::vector<std::string>& lines, const std::string& code) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(code, 0) == 0; }));
}

class ReconnectLeftBehind : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        setOnlineReconnectMax(3);
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        app->dataRoot = root->path();
        app->mapImagesReady = true;
        app->signIn.accountName = "acc";
        app->signIn.password = "secret";
        app->signIn.characters = {KivaAccountCharacter{"Hero", "127.0.0.1", "demo", peer.port()}};
    }
    void TearDown() override {
        stopSessionAndJobs(*app);
        peer.release(peerLoginOf(2));
        resetSettingsToDefaults();
    }
    // What the frame loop does in the background each frame.
    void frame() {
        if (!app->inGame) collectLoginJobResult(*app);
        collectReconnect(*app);
        if (app->inGame) {
            pollWorldReply(*app);
            collectRefreshReplies(*app);
            checkConnectionLost(*app);
            stepWorld(*app, 1.f / 60.f);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    bool framesUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            frame();
            if (done()) return true;
        }
        return false;
    }
    void enterHero() {
        app->screen = 1;
        app->signIn.selectedRow = 0;
        enterSelectedCharacter(*app);
    }

    std::unique_ptr<TempDir> root = makeDemoRoot();
    WirePeer peer;
    std::unique_ptr<KivaApplication> app = std::make_unique<KivaApplication>();
};

// "Акк" refused; the connection drops; the player confirms the leave while
// the reconnect's login waits, and enters Hero again; the login returns.
TEST_F(ReconnectLeftBehind, ItsLoginReturningTouchesNothingOfTheNextGame) {
    enterHero();
    ASSERT_TRUE(framesUntil([&] { return app->inGame && isConnected(app->connection); }));
    peer.setReply("QR", PeerReply::ofText("-ERR1\r\n"));
    requestQuitToAccount(*app, 1);
    ASSERT_TRUE(app->connection.combatQuitOpen);
    peer.hold(peerLoginOf(2));
    peer.dropConnection();
    ASSERT_TRUE(framesUntil([&] { return app->connection.reconnect.reconnecting && peer.loginLines().size() >= 6; }));
    confirmCombatQuit(*app);
    ASSERT_FALSE(app->inGame);
    enterHero();
    ASSERT_TRUE(framesUntil([&] { return app->inGame && isConnected(app->connection); }));
    const KivaGameSession* next = app->connection.session.get();
    ASSERT_TRUE(framesUntil([&] { return countRequests(peer.linesOf(3), "VR") >= 4; }));
    peer.release(peerLoginOf(2));
    const std::size_t polls = countRequests(peer.linesOf(3), "VR");
    ASSERT_TRUE(framesUntil([&] {
        EXPECT_EQ(app->connection.session.get(), next);
        return countRequests(peer.linesOf(3), "VR") >= polls + 3;
    }));
    EXPECT_TRUE(isConnected(app->connection));
    EXPECT_FALSE(app->connection.reconnect.reconnecting);
    EXPECT_EQ(peer.connections(), 3);
    EXPECT_EQ(peer.linesOf(2), std::vector<std::string>{});
    EXPECT_TRUE(peer.frameErrors().empty());
}

}  // namespace
