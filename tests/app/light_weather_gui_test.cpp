// The running client walks through the exit of the demo valley into the dark
// cave against a loopback game server: the cave opens at light level 90 with
// its lamp glowing and haloed, and rain started on the client's weather
// record falls over it in pale blue strokes.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "base/settings.hpp"
#include "render/camera.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

using namespace tavri::test;

namespace {

// The window pixel showing a world pixel of the playfield.
sf::Vector2u screenOf(const KivaApplication& app, float wx, float wy) {
    const sf::FloatRect v = cameraViewRect(app.world.camera, getVisSizeX(), getVisSizeY());
    const sf::FloatRect r = gameAreaPlayfieldRect(app);
    return {static_cast<unsigned>(std::lround(r.left + (wx - v.left) * r.width / v.width)),
            static_cast<unsigned>(std::lround(r.top + (wy - v.top) * r.height / v.height))};
}

// Every channel moved from `before` toward the rain's colour.
bool towardRain(sf::Color before, sf::Color after) {
    const sf::Color rain(180, 195, 220);
    auto toward = [](int b, int a, int r) { return r > b ? a > b && a <= r : a <= b && a >= r; };
    return after != before && toward(before.r, after.r, rain.r) && toward(before.g, after.g, rain.g) &&
           toward(before.b, after.b, rain.b);
}

class LightWeatherApp : public DemoRootAppTest {
protected:
    WirePeer peer;
};

TEST_F(LightWeatherApp, TheDarkCaveShowsItsLampGlowingAndRainFallsOverIt) {
    std::atomic<bool> inCave{false};
    answerValleyExit(peer, inCave);
    sf::Image cave, rain;
    sf::Vector2u core, halo, far;
    int frames = 0;
    bool done = false;
    std::vector<AppStep> steps = {signInWithViewStep(peer.port()),
                                  [](KivaApplication& app) {
                                      return app.inGame && isConnected(app.connection) && app.world.localRecord.valid &&
                                             app.world.walk.tileX == 119;
                                  },
                                  [](KivaApplication& app) {
                                      EXPECT_FALSE(app.ambience.darkMap);
                                      const sf::Vector2u exit = screenOf(app, 120 * 20 + 10, 63 * 20 + 10);
                                      pressAt(app, static_cast<int>(exit.x), static_cast<int>(exit.y));
                                      return true;
                                  },
                                  [&](KivaApplication& app) {
                                      if (app.world.walk.mapId != 51 || app.world.walk.tileX != 10) return false;
                                      return ++frames >= 3;
                                  },
                                  [&](KivaApplication& app) {
                                      cave = screenshot(app, "light_weather_cave.png");
                                      // The lamp on (8, 9) glows around (190, 210): its core 45 pixels
                                      // left, its halo alone 130 pixels left, and the same floor far away.
                                      core = screenOf(app, 145, 210);
                                      halo = screenOf(app, 60, 210);
                                      far = screenOf(app, 60, 370);
                                      onWeatherEvent(app.weather, "1:100");
                                      frames = 0;
                                      return true;
                                  },
                                  [&](KivaApplication&) { return ++frames >= 3; },
                                  [&](KivaApplication& app) {
                                      rain = screenshot(app, "light_weather_rain.png");
                                      EXPECT_EQ(app.ambience.lightLevel, 90);
                                      EXPECT_TRUE(app.ambience.darkMap);
                                      return true;
                                  }};
    const int status = runAppScript(steps, 1200, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // The tinted cave floor is (44, 37, 45); the lamp's warm light adds to it.
    const sf::Color floor = cave.getPixel(far.x, far.y);
    EXPECT_LE(floor.r, 50);
    EXPECT_GT(cave.getPixel(core.x, core.y).r, floor.r + 30);
    EXPECT_GT(cave.getPixel(halo.x, halo.y).r, floor.r);
    int strokes = 0;
    for (unsigned y = 0; y < cave.getSize().y; ++y)
        for (unsigned x = 0; x < cave.getSize().x; ++x)
            strokes += towardRain(cave.getPixel(x, y), rain.getPixel(x, y)) ? 1 : 0;
    EXPECT_GT(strokes, 2000);
}

}  // namespace
