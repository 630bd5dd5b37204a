// The player features in the running client against a loopback game
// server: a press on the demo sign opens the sign window with its text, a
// press on a non-player character asks the server for its dialogue, and the
// friends window draws online and offline friends in their colours.
#include "app/walking.hpp"
#include "demo/demo_registry.hpp"
#include "game/commands/text_variable.hpp"
#include "game/core/window_types.hpp"
#include "net/world_peer_fixture.hpp"
#include "platform/code_pages.hpp"
#include "support/wire_peer.hpp"
#include "ui/runtime/runtime.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace tavri::test;

namespace {

// The dialogue's replies come in Windows-1251.
std::string cp1251Text(const std::string& utf8) { return utf8ToCp1251(utf8.data(), utf8.size()); }

// Runs the client against a scripted server on loopback: the replies are set before the client
// signs in, and the lines it sent are read back through peer.
class PlayerFeaturesApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since the lines below write into root.
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        // The world reply puts Hero, id 1001, on (86, 63). The cells pressed in the test lie near
        // it: the sign 2 cells east and 2 north, the character 4 cells east.
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        peer.setReply("GT", PeerReply::ofText(cp1251Text("Кузнец;Чего надо?;;;;;Торговать;20;Пока;0") + "\r\n"));
        // The friends window asks for the list as it opens.
        peer.setReply("FL", PeerReply::ofText("+Boris/Anna\r\n"));
        // A command with no reply of its own above gets this one.
        peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    }
    // Compares the whole line with its line end, so a longer line that merely starts the same does
    // not count.
    bool sawLine(const std::string& line) const {
        for (const std::string& l : peer.lines())
            if (l == line + "\r\n") return true;
        return false;
    }

    WirePeer peer;
};

TEST_F(PlayerFeaturesApp, TheSignAndANpcAnswerPressesAndFriendsShowInTheirColours) {
    // The steps fill these locals and the checks come after the script, because the app is only at
    // hand inside a step.
    bool signOpen = false, friendsDrawn = false;
    std::optional<std::string> signText;
    sf::Image shot;
    sf::FloatRect friendsRect;
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()),
                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                  [&](KivaApplication& app) {
                      // A step returns bool, so ASSERT_TRUE cannot stand here; the if keeps an
                      // empty position from being read.
                      const auto at = pixelOfCell(app, 88, 61);
                      EXPECT_TRUE(at.has_value());
                      if (at) pressAt(app, at->x, at->y);
                      // Read in the same step as the press, so the press itself must open the
                      // window and set the text.
                      signOpen = isWindowTypeOpen(app.runtime, KivaUiWindowType::sign);
                      signText = textVariable(app.game, "Map.SignText");
                      return true;
                  },
                  [&](KivaApplication& app) {
                      closeFirstWindowOfType(app.runtime, KivaUiWindowType::sign);
                      pressNpcAt(app, 90, 63);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      // Fills the list directly, so the drawing does not wait for the FL reply.
                      // That reply carries the same names.
                      parseFriendsList(app.game.friends, "+Boris/Anna");
                      return openWindowOfType(app.runtime, KivaUiWindowType::friends, false, std::nullopt).size() > 0;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      shot = screenshot(app, "player_features_friends.png");
                      friendsRect = zoneRectOf(app, "friends", "friends_list");
                      friendsDrawn = true;
                      return true;
                  }},
                 1200, &finished);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(signOpen);
    ASSERT_TRUE(signText.has_value());
    EXPECT_TRUE(signText->find("долину") != std::string::npos || signText->find("valley") != std::string::npos)
        << *signText;
    // 90 and 63 are the cell pressed in the second gesture step.
    EXPECT_TRUE(sawLine("GT90:63:1:1:0:"));
    ASSERT_TRUE(friendsDrawn);
    // Online friends come first in green, offline ones after in grey.
    auto rowHas = [&](float top, float bottom, sf::Color colour) {
        // Looks through the leftmost 120 pixels of the band and stops at the first pixel close to
        // the colour.
        for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y)
            for (int x = static_cast<int>(friendsRect.left); x < static_cast<int>(friendsRect.left + 120.f); ++x)
                if (near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, 10)) return true;
        return false;
    };
    // The first friend lies in pixels 0 to 19 below the list's top, the second in 20 to 39.
    const float row = 20.f;  // 14 + 4 high, 2 apart
    EXPECT_TRUE(rowHas(friendsRect.top, friendsRect.top + row, sf::Color(50, 255, 50)));
    // The opposite colour is ruled out in each row as well, so a swapped order or a mixed row
    // fails.
    EXPECT_FALSE(rowHas(friendsRect.top, friendsRect.top + row, sf::Color(155, 155, 155)));
    EXPECT_TRUE(rowHas(friendsRect.top + row, friendsRect.top + 2.f * row, sf::Color(155, 155, 155)));
    EXPECT_FALSE(rowHas(friendsRect.top + row, friendsRect.top + 2.f * row, sf::Color(50, 255, 50)));
}

}  // namespace
