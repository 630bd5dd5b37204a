// The client on the demo root with the wind set: the oaks of the wood lean
// and sway at their crowns while their feet stay put, and tree_wind.log in
// the data root records the programs' build.
#include "app/application.hpp"
#include "app/walking.hpp"
#include "render/camera.hpp"
#include "render/tree_wind.hpp"
#include "world/local_walk_state.hpp"

#include "app_script.hpp"

#include <SFML/System/Clock.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace tavri::test;

namespace {

using TreeWindAppTest = DemoRootAppTest;

// A file that cannot be opened gives an empty string, so a missing log shows up as failed searches
// in the test and not as an error here.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Screen rectangle of a world rectangle, at the playfield's scale.
sf::IntRect onScreen(const KivaApplication& app, float wx, float wy, float ww, float wh) {
    // One factor, taken from the widths, scales both axes. With a view 400 wide on a playfield 800
    // wide it is 2, so a point 20 right of the view's edge lands 40 right of the playfield's.
    // Results are cut to whole pixels.
    const sf::FloatRect view = appCameraViewRect(app), screen = gameAreaPlayfieldRect(app);
    const float k = screen.width / view.width;
    return {static_cast<int>(screen.left + (wx - view.left) * k), static_cast<int>(screen.top + (wy - view.top) * k),
            static_cast<int>(ww * k), static_cast<int>(wh * k)};
}

// Compares exactly, without tolerance, and an empty rectangle counts as the same. The rectangle
// must lie within both images, because getPixel does not check its coordinates.
bool sameIn(const sf::Image& a, const sf::Image& b, const sf::IntRect& r) {
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x)
            if (a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) !=
                b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))
                return false;
    return true;
}

// Takes three screenshots a second apart under a steady wind and compares two small areas of one
// oak: the foot must match in all of them, the crown's top must not.
TEST_F(TreeWindAppTest, WindSwaysTheCrownsTopButNotItsFoot) {
    std::vector<sf::Image> shots;
    sf::IntRect top, foot;
    sf::Clock clock;
    const auto shotAfter = [&](float seconds) {
        return [&, seconds](KivaApplication& app) {
            // Returning false lets frames go on until the time has come. The seconds are captured
            // by value, since the outer lambda's parameter is gone when the step runs.
            if (clock.getElapsedTime().asSeconds() < seconds) return false;
            shots.push_back(screenshot(app, "tree_wind_" + std::to_string(shots.size()) + ".png"));
            return true;
        };
    };
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                         if (!app.inGame) {
                                             // Repeated on each frame until the game is entered:
                                             // the account field is emptied again before the key
                                             // is pressed, so typed digits cannot pile up in it.
                                             setTextFieldText(app.signIn.accountField, "");
                                             pressKey(app, sf::Keyboard::Num1);
                                             return false;
                                         }
                                         setVisSizeX(10);
                                         setVisSizeY(10);
                                         // Sends the log to the data root, where the end of the
                                         // test reads it.
                                         app.treeWind.log.exeFolderOverride = root->path();
                                         // Between two columns of oaks, the oak at (104, 19) up and to the left.
                                         placeLocalPlayerAt(
                                             app.world.walk,
                                             [&app](std::int32_t x, std::int32_t y, std::int32_t vx, std::int32_t vy) {
                                                 resetViewState(app.world.camera, x, y, vx, vy);
                                             },
                                             107, 26, 10, 10);
                                         // A full east wind, already eased in.
                                         app.weather.windDirectionIndex = 2;
                                         app.weather.windStrengthSetting = 100;
                                         app.weather.windDirection = 1.f;
                                         app.weather.windStrength = 1.f;
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // The oak's crown reaches up to 6 pixels below its cell; its trunk ends 80 below.
                                         top = onScreen(app, 104 * 20 + 2, 19 * 20 + 6, 56, 14);
                                         foot = onScreen(app, 104 * 20 + 20, 19 * 20 + 70, 20, 10);
                                         // Restarted here so that the shots fall at 0, 1 and 2
                                         // seconds from this step, however long the sign-in took.
                                         clock.restart();
                                         return true;
                                     },
                                     shotAfter(0.f), shotAfter(1.f), shotAfter(2.f)},
                                    600, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_TRUE(sameIn(shots[0], shots[1], foot));
    EXPECT_TRUE(sameIn(shots[1], shots[2], foot));
    // One differing pair is enough, because a swaying crown may be caught in the same position
    // twice.
    EXPECT_FALSE(sameIn(shots[0], shots[1], top) && sameIn(shots[1], shots[2], top));
    const std::string log = readAll(root->path() / "tree_wind.log");
    EXPECT_NE(log.find("[shader] TEST20o ok mesh=1"), std::string::npos) << log;
    EXPECT_NE(log.find("[profiles] built="), std::string::npos);
    EXPECT_NE(log.find("[frame] mode="), std::string::npos);
}

}  // namespace
