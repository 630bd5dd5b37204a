#pragma once
// A signed-in application object over a demo data root and a loopback game
// server that answers VR with scripted world replies.

#include "app/application.hpp"
#include "base/settings.hpp"
#include "app/sign_in.hpp"
#include "app/walking.hpp"
#include "app/world_replies.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/demo_root.hpp"
#include "support/wire_peer.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavri::test {

// A client signed in to a loopback game server at (86, 63) on map 50, with
// its world poller and movement sender running; no window.
struct OnlineAppFixture : ::testing::Test {
    std::unique_ptr<TempDir> root = makeDemoRoot();
    WirePeer peer;
    std::mutex mutex;
    std::deque<std::string> worldReplies;
    std::unique_ptr<KivaApplication> app = std::make_unique<KivaApplication>();
    std::size_t entryLineCount = 0;  // what the entry itself sent

    void SetUp() override {
        resetSettingsToDefaults();
        applySetting("vissize_x", "12");
        applySetting("vissize_y", "12");
        peer.setHandler([this](const std::string& line, PeerReply& out) {
            if (line.rfind("VR", 0) != 0) return false;
            std::lock_guard<std::mutex> lock(mutex);
            if (worldReplies.empty()) {
                out = PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n");
            } else {
                out = PeerReply::ofText(worldReplies.front() + "\r\n");
                worldReplies.pop_front();
            }
            return true;
        });
        app->dataRoot = root->path();
        app->connection.session = std::make_unique<KivaGameSession>();
        ASSERT_EQ(loginToPeer(*app->connection.session, peer), "");
        app->signIn.selectedCharacter.name = "Hero";
        app->signIn.characterName = "Hero";
        app->world.loginFields.tileX = 86;
        app->world.loginFields.tileY = 63;
        app->world.loginFields.mapId = 50;
        app->world.loginFields.playerId = 1001;
        ASSERT_TRUE(applyOnlineSessionAfterLogin(*app));
        entryLineCount = peer.lines().size();
    }
    void TearDown() override {
        stopSessionAndJobs(*app);
        resetSettingsToDefaults();
    }

    // A window of the design screen's size for the tests that press on the
    // playfield: the pointer reaches the world through the window's mapping.
    void openScreenWindow() { app->window = std::make_unique<sf::RenderWindow>(sf::VideoMode(1600, 900), "playfield"); }

    void script(const std::string& tail) {
        std::lock_guard<std::mutex> lock(mutex);
        worldReplies.push_back(worldReplyText("", tail));
    }
    // The request lines sent after the entry.
    std::vector<std::string> linesAfterEntry() const {
        const auto all = peer.lines();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(entryLineCount, all.size())), all.end()};
    }
    std::size_t count(const std::string& line) const {
        const auto lines = linesAfterEntry();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line + "\r\n"));
    }
    // One frame after `seconds` on the world-poll clock.
    void frameAt(float seconds, float dt = 1.f / 60.f) {
        app->world.worldPollClock.restart();
        app->world.worldPollClock.skew = seconds;
        stepWorld(*app, dt);
    }
    // Frames until the condition holds (the workers answer in the background).
    bool runUntil(const std::function<bool()>& done, float dt = 1.f / 60.f) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            pollWorldReply(*app);
            stepWorld(*app, dt);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

// The server of the demo valley's exit at (120, 63): Hero stands at
// (119, 63) until the exit is asked for, then in the cave, map 51, at
// (10, 12). `inCave` must outlive the peer's use of the handler.
inline void answerValleyExit(WirePeer& peer, std::atomic<bool>& inCave) {
    peer.setHandler([&inCave](const std::string& line, PeerReply& out) {
        if (line.rfind("SM", 0) == 0) {
            inCave = true;
            out = PeerReply::ofText("10:12:51:\r\n");
            return true;
        }
        if (line.rfind("VR", 0) != 0) return false;
        out = PeerReply::ofText(
            worldReplyText("", inCave ? player(1001, "Hero", 10, 12) : player(1001, "Hero", 119, 63)) + "\r\n");
        return true;
    });
}

}  // namespace tavri::test
