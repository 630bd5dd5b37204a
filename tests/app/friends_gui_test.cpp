// The friends window of the running client against a loopback game server:
// the list the login reads (FL), the server's news that a friend came online
// (event 30), and the right-click menu that deletes a friend (DF).
#include "demo/demo_registry.hpp"
#include "game/core/window_types.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"
#include "ui/runtime/runtime.hpp"

#include "event_peer_app.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

class FriendsApp : public EventPeerAppTest {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        peer.setReply("FL", PeerReply::ofText("Anna/+Carl\r\n"));
        peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    }
    std::size_t sent(const std::string& line) const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line + "\r\n"));
    }
    // Whether a row of the friends list shows text of the colour.
    bool rowHas(const sf::Image& shot, int row, sf::Color colour) const {
        const float top = rect.top + static_cast<float>(row) * 20.f;  // 14 + 4 high, 2 apart
        for (int y = static_cast<int>(top); y < static_cast<int>(top + 18.f); ++y)
            for (int x = static_cast<int>(rect.left); x < static_cast<int>(rect.left + 120.f); ++x)
                if (near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, 10)) return true;
        return false;
    }

    sf::FloatRect rect;
};

const sf::Color kOnline(50, 255, 50);
const sf::Color kOffline(155, 155, 155);

TEST_F(FriendsApp, TheLoginReadsTheListEventThirtyShowsAFriendOnlineAndTheMenuDeletesOne) {
    sf::Image before, after;
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()),
                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                  [&](KivaApplication& app) {
                      EXPECT_EQ(sent("FL"), 1u);
                      return openWindowOfType(app.runtime, KivaUiWindowType::friends, false, std::nullopt).size() > 0;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      rect = zoneRectOf(app, "friends", "friends_list");
                      before = screenshot(app, "friends_before.png");
                      send("30anna");
                      return true;
                  },
                  [](KivaApplication& app) {
                      return friendCount(app.game.friends) > 1 && friendAt(app.game.friends, 0).online &&
                             friendAt(app.game.friends, 1).online;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      after = screenshot(app, "friends_after.png");
                      // A right click on Carl's row, then "Удалить" in the menu.
                      pressAt(app, static_cast<int>(rect.left + 30.f), static_cast<int>(rect.top + 30.f), false,
                              sf::Mouse::Right);
                      return true;
                  },
                  [](KivaApplication& app) { return app.game.friends.contextMenu.open; },
                  [&](KivaApplication& app) {
                      const KivaPopupMenu& menu = app.game.friends.contextMenu;
                      EXPECT_EQ(app.game.friends.contextName, "Carl");
                      pressAt(app, static_cast<int>(menu.panelRect.left + 20.f),
                              static_cast<int>(menu.panelRect.top + menu.panelRect.height - 8.f));
                      return true;
                  },
                  [&](KivaApplication&) { return sent("DFCarl") == 1u; }},
                 1500, &finished);
    ASSERT_TRUE(finished);
    // Carl online (green) over Anna offline (grey); then both green.
    EXPECT_TRUE(rowHas(before, 0, kOnline));
    EXPECT_FALSE(rowHas(before, 1, kOnline));
    EXPECT_TRUE(rowHas(before, 1, kOffline));
    EXPECT_TRUE(rowHas(after, 0, kOnline));
    EXPECT_TRUE(rowHas(after, 1, kOnline));
    EXPECT_FALSE(rowHas(after, 1, kOffline));
}

// A server that keeps announcing strangers online: the list stops at its
// cap and stays in order, and the friends it holds still come and go.
TEST_F(FriendsApp, AFloodOfStrangersStopsAtTheCapInOrder) {
    // Two replies of strangers, together more than the list holds.
    std::string first, second;
    for (std::size_t i = 0; i < kFriendsListCap; ++i) {
        std::string& events = i % 2 ? second : first;
        if (!events.empty()) events += ';';
        events += "30" + std::string(i % 3 ? "p" : "Q") + std::to_string(kFriendsListCap * 7 - i * 5);
    }
    bool finished = false;
    std::vector<KivaFriendEntry> list;
    runAppScript({signInWithViewStep(peer.port()),
                  [](KivaApplication& app) { return app.inGame && friendCount(app.game.friends) == 2; },
                  [&](KivaApplication&) {
                      send(first);
                      send(second);
                      send("30anna;31Carl;30Late");
                      return true;
                  },
                  [](KivaApplication& app) {
                      for (std::size_t i = 0; i < friendCount(app.game.friends); ++i)
                          if (friendAt(app.game.friends, i).name == "anna") return true;
                      return false;
                  },
                  [&](KivaApplication& app) {
                      for (std::size_t i = 0; i < friendCount(app.game.friends); ++i)
                          list.push_back(friendAt(app.game.friends, i));
                      return true;
                  }},
                 1500, &finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(list.size(), kFriendsListCap);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), compareFriends));
    const auto entry = [&](const std::string& name) {
        return std::find_if(list.begin(), list.end(), [&](const KivaFriendEntry& e) { return e.name == name; });
    };
    ASSERT_NE(entry("anna"), list.end());
    EXPECT_TRUE(entry("anna")->online);
    ASSERT_NE(entry("Carl"), list.end());
    EXPECT_FALSE(entry("Carl")->online);
    EXPECT_EQ(entry("Late"), list.end());
}

}  // namespace
