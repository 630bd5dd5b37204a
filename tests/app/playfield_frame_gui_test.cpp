// The offline client on the demo root draws the map's art in the playfield,
// walks on a press and logs the terrain's layer-buffer slide.
#include "app/application.hpp"
#include "app/game_screen_draw.hpp"
#include "base/settings.hpp"
#include "render/layer_cache.hpp"
#include "world/map_file.hpp"
#include "support/temp_dir.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace tavri::test;

namespace {

using PlayfieldFrameApp = DemoRootAppTest;

TEST_F(PlayfieldFrameApp, OfflineClientShowsMapArtAndWalkingSlidesTheGroundBuffer) {
    TempDir logs;
    sf::Image still;
    sf::Vector2i centre;
    int framesWaited = 0;
    sf::Vector2u groundMade, groundWanted, groundAfterWalk;
    bool done = false;
    const int status = runAppScript(
        {[&](KivaApplication& app) {
             app.playfieldTiming.log.folder = logs.path();
             if (app.inGame) return true;
             setTextFieldText(app.signIn.accountField, "");
             pressKey(app, sf::Keyboard::Num1);
             return false;
         },
         [&](KivaApplication& app) { return ++framesWaited > 3; },
         [&](KivaApplication& app) {
             centre = playerPixel(app);
             still = screenshot(app, "playfield_map_art.png");
             // The ground buffer holds the visible range and 4 cells
             // round it as if no map edge cut it, and no more.
             const KivaVisibleCells cells = visibleCells(app);
             groundWanted = {static_cast<unsigned>(std::min(cells.fullColumns + 8, app.world.map->width) * 20),
                             static_cast<unsigned>(std::min(cells.fullRows + 8, app.world.map->height) * 20)};
             groundMade = app.layerCaches->buffers[0].texture->getSize();
             // West along the road (east, the map's edge is inside the buffer's margin).
             pressAt(app, centre.x - 5 * 20, centre.y, false);
             return true;
         },
         // Until the camera has scrolled more than five cells.
         [&](KivaApplication& app) { return app.world.walk.tileX <= 79; },
         [&](KivaApplication& app) {
             releaseAt(app, centre.x - 5 * 20, centre.y);
             groundAfterWalk = app.layerCaches->buffers[0].texture->getSize();
             return true;
         }},
        600, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(groundMade, groundWanted);
    EXPECT_EQ(groundAfterWalk, groundMade);  // slid, never made again
    // The start tile (86, 63) is the road crossing: road art left of the
    // player, grass above, the pond's water south-west.
    auto at = [&](int cellsX, int cellsY) {
        return still.getPixel(static_cast<unsigned>(centre.x + cellsX * 20),
                              static_cast<unsigned>(centre.y - 7 + cellsY * 20));
    };
    EXPECT_TRUE(isDemoEarthPixel(at(-3, 0)));
    EXPECT_TRUE(isDemoGrassPixel(at(-3, -3)));
    const sf::Color pond = at(-6, 4);  // (80, 67), water over its caustic
    EXPECT_GT(pond.b, pond.r + 60);
    EXPECT_GT(pond.b, pond.g + 30);
    EXPECT_LT(pond.r, 200);
    std::ifstream in(logs.path() / "playfield_perf.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(" REBUILD pf="), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(" L0=slide"), std::string::npos) << text.str();
}

}  // namespace
