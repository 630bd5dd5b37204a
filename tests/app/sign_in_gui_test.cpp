// Reconnect attempts, each with a record of its own.
#include "app/application.hpp"
#include "base/settings.hpp"
#include "app/sign_in.hpp"
#include "platform/tcp_socket.hpp"
#include "support/demo_root.hpp"
#include "support/wire_peer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace tavri::test;

namespace {

TEST(Reconnect, AReplacedAttemptWritesOnlyIntoItsOwnRecord) {
    resetSettingsToDefaults();
    auto root = makeDemoRoot();
    int stallListener = -1, stallPort = 0;  // accepts and never answers
    ASSERT_TRUE(tcpListenLoopback(0, stallListener, stallPort));
    WirePeer peer;

    auto app = std::make_unique<KivaApplication>();
    app->dataRoot = root->path();
    app->inGame = true;
    app->shell.password = "secret";
    app->shell.selectedCharacter = {"Hero", "127.0.0.1", "", stallPort};
    runReconnectLoop(*app);  // first attempt, toward the silent server
    const std::shared_ptr<KivaLoginAttempt> first = app->shell.reconnect.attempt;
    ASSERT_NE(first, nullptr);

    app->shell.selectedCharacter.port = peer.port();
    runReconnectLoop(*app);  // replaces it
    const std::shared_ptr<KivaLoginAttempt> second = app->shell.reconnect.attempt;
    ASSERT_NE(second, first);
    EXPECT_TRUE(first->aborted.load());

    for (int i = 0; i < 500 && app->shell.reconnect.attempt; ++i) {
        collectReconnect(*app);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(isConnected(app->shell));
    EXPECT_EQ(peer.connections(), 1);

    stopSessionAndJobs(*app);  // joins the replaced attempt too
    ASSERT_TRUE(first->ready.load());
    EXPECT_EQ(first->result.error, "aborted");
    EXPECT_FALSE(first->result.session.isOpen());
    tcpClose(stallListener);
    resetSettingsToDefaults();
}

}  // namespace
