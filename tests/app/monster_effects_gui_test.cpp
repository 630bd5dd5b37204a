// Monster effects in the running client: a loopback game server's world
// holds a monster made of particles (effect 3, preset "mob_11") and one whose
// preset is missing, which stays an ordinary figure.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "base/settings.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

const sf::Color kName(100, 255, 120), kZombie(90, 120, 80);

template <class Match>
int countIn(const sf::Image& image, sf::Vector2i from, sf::Vector2i to, Match match) {
    int n = 0;
    for (int y = std::max(from.y, 0); y <= to.y && y < static_cast<int>(image.getSize().y); ++y)
        for (int x = std::max(from.x, 0); x <= to.x && x < static_cast<int>(image.getSize().x); ++x)
            n += match(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))) ? 1 : 0;
    return n;
}

// mob_11's orange sparks and glow, added onto the ground.
bool emberOrange(sf::Color p) { return p.r >= 200 && p.g >= 60 && p.r - p.b >= 90; }

class MonsterEffectsApp : public DemoRootAppTest {
protected:
    WirePeer peer;
};

TEST_F(MonsterEffectsApp, AParticleMonsterShowsItsParticlesAndNameButNoFigureUntilTheWorldIsLeft) {
    // Ember three cells east and one south plays mob_11; Husk two cells west
    // asks for a preset nobody has.
    const std::string world = player(1001, "Hero", 86, 63) + ";P204:Ember:12:89:64:50:100:0:0:3:0:11:0" +
                              ";P204:Husk:13:84:63:50:100:0:0:3:0:99:0";
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", world) + "\r\n"));
    sf::Image shot;
    sf::FloatRect field;
    sf::Vector2i centre;
    int settle = 0;
    std::size_t runningBefore = 0;
    bool leftWorld = false;
    bool done = false;
    std::vector<AppStep> steps = {signInWithViewStep(peer.port()),
                                  [](KivaApplication& app) {
                                      return app.inGame && isConnected(app.connection) && app.world.localRecord.valid &&
                                             app.world.snapshot.entities.size() >= 2;
                                  },
                                  [&](KivaApplication&) { return ++settle >= 10; },
                                  [&](KivaApplication& app) {
                                      shot = screenshot(app, "monster_effects_online.png");
                                      field = gameAreaPlayfieldRect(app);
                                      centre = playerPixel(app);
                                      runningBefore = app.monsterEffects.effects.size();
                                      requestQuitToAccount(app, 1);
                                      return true;
                                  },
                                  [&](KivaApplication& app) {
                                      leftWorld = !app.inGame && app.monsterEffects.effects.empty() &&
                                                  app.monsterEffects.cache.empty();
                                      return true;
                                  }};
    const int status = runAppScript(steps, 900, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // Ember alone runs an effect; back on the account screen nothing is kept.
    EXPECT_EQ(runningBefore, 1u);
    EXPECT_TRUE(leftWorld);
    const float s = field.width / 420.f;  // 21 cells of 20 pixels across the view
    auto px = [&](float dx, float dy) {
        return sf::Vector2i(centre.x + static_cast<int>(dx * s), centre.y + static_cast<int>(dy * s));
    };
    auto near4 = [](sf::Color c) { return [c](sf::Color p) { return near(p, c, 6); }; };

    // Ember's particles around its cell centre, 60 east and 20 south of the
    // player's.
    EXPECT_GE(countIn(shot, px(48.f, 8.f), px(72.f, 32.f), emberOrange), 40);
    // Husk's figure stands; Ember has none, and no orange hangs over Husk.
    EXPECT_GT(countIn(shot, px(-48.f, -16.f), px(-44.f, -8.f), near4(kZombie)), 0);
    EXPECT_EQ(countIn(shot, px(52.f, -4.f), px(68.f, 20.f), near4(kZombie)), 0);
    EXPECT_LT(countIn(shot, px(-52.f, -12.f), px(-28.f, 12.f), emberOrange), 5);
    // Ember's name above its particles: wholly higher than their reach
    // (37 pixels above the cell centre).
    EXPECT_GE(countIn(shot, px(40.f, -70.f), px(80.f, -21.f), near4(kName)), 3);
    EXPECT_EQ(countIn(shot, px(40.f, -20.f), px(80.f, 30.f), near4(kName)), 0);
}

}  // namespace
