// Damage numbers and overhead bubbles in the running client: a loopback game
// server's world holds a second player near the left edge of the view; a hit
// on it and a chat line from it show over its head.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

struct Region {
    int left, top, right, bottom;
};

template <class Match>
std::vector<sf::Vector2i> pixelsIn(const sf::Image& image, Region r, Match match) {
    std::vector<sf::Vector2i> out;
    for (int y = std::max(r.top, 0); y <= r.bottom && y < static_cast<int>(image.getSize().y); ++y)
        for (int x = std::max(r.left, 0); x <= r.right && x < static_cast<int>(image.getSize().x); ++x)
            if (match(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))) out.push_back({x, y});
    return out;
}

// The number's own red, not the hit-point bar's (220, 30, 30).
bool numberRed(sf::Color p) { return p.r > 180 && p.g < 80 && p.b < 80 && !near(p, sf::Color(220, 30, 30), 12); }
bool chatText(sf::Color p) { return near(p, sf::Color(245, 245, 255), 10); }

class FloatingTextsApp : public DemoRootAppTest {
protected:
    WirePeer peer;
};

TEST_F(FloatingTextsApp, AHitAndAChatLineShowOverTheSpeakerInsideTheView) {
    // Mira stands nine cells west of the player, near the view's left edge.
    const std::string world = player(1001, "Hero", 86, 63) + ";" + player(1002, "Mira", 77, 63);
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", world) + "\r\n"));
    sf::Image before, after;
    sf::FloatRect field;
    sf::Vector2i centre;
    int settle = 0;
    bool done = false;
    std::vector<AppStep> steps = {signInWithViewStep(peer.port()),
                                  [](KivaApplication& app) {
                                      const auto& seen = app.world.snapshot.entities;
                                      return app.inGame && isConnected(app.connection) && app.world.localRecord.valid &&
                                             std::any_of(seen.begin(), seen.end(),
                                                         [](const KivaVrEntity& e) { return e.id == 1002; });
                                  },
                                  [&](KivaApplication&) { return ++settle >= 10; },
                                  [&](KivaApplication& app) {
                                      before = screenshot(app, "floating_texts_before.png");
                                      const auto now = static_cast<std::int64_t>(nowMs());
                                      addDamageNumber(app.floatTexts, 1002, 77, now);
                                      showChatBubble(app.bubbles, 1002, "Hello there, travellers", now);
                                      return true;
                                  },
                                  [&](KivaApplication& app) {
                                      after = screenshot(app, "floating_texts_after.png");
                                      field = gameAreaPlayfieldRect(app);
                                      centre = playerPixel(app);
                                      return true;
                                  }};
    const int status = runAppScript(steps, 900, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    const float s = field.width / 420.f;  // 21 cells of 20 pixels across the view
    auto px = [&](float worldDx, float worldDy) {
        return sf::Vector2i(centre.x + static_cast<int>(worldDx * s), centre.y + static_cast<int>(worldDy * s));
    };
    // Mira's head point lies 180 left and 44 up of the player's cell centre;
    // the number hangs from it and has just begun to climb.
    const sf::Vector2i head = px(-180.f, -44.f);
    const Region numberBox{head.x - static_cast<int>(20 * s), head.y - static_cast<int>(6 * s),
                           head.x + static_cast<int>(20 * s), head.y + static_cast<int>(20 * s)};
    EXPECT_TRUE(pixelsIn(before, numberBox, numberRed).empty());
    EXPECT_GE(pixelsIn(after, numberBox, numberRed).size(), 6u);

    // The bubble, wider than the room left of Mira, is pushed right to stand
    // 4 pixels inside the view's left edge.
    const Region above{static_cast<int>(field.left), px(0.f, -140.f).y, px(-60.f, 0.f).x, px(0.f, -60.f).y};
    EXPECT_TRUE(pixelsIn(before, above, chatText).empty());
    const std::vector<sf::Vector2i> bubble = pixelsIn(after, above, chatText);
    ASSERT_GE(bubble.size(), 30u);
    int leftmost = 1 << 30;
    for (const sf::Vector2i& p : bubble) leftmost = std::min(leftmost, p.x);
    EXPECT_NEAR(leftmost, field.left + 4.f * s, 1.5f) << field.left << " scale " << s;
}

}  // namespace
