// The demo data root's maps and map art as the playfield reads them: exit
// pictures that no later cell covers, water the caustics show through, the
// effect images at the numbers the effects read, and ground of more than one
// tile.
#include "demo/demo_map_art.hpp"
#include "support/demo_root.hpp"
#include "world/map_file.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace tavri::demo;

// Builds a new demo root for each test. The root member owns the temporary directory, so the files
// stay readable for as long as the fixture lives.
class DemoMapArt : public ::testing::Test {
protected:
    std::unique_ptr<tavri::test::TempDir> root = tavri::test::makeDemoRoot();
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot stand in a
    // function that returns an image. After a failed load the test goes on with an image of size
    // zero.
    sf::Image image(int n) {
        sf::Image img;
        EXPECT_TRUE(img.loadFromFile((root->path() / "tga" / "mapimg" / (std::to_string(n) + ".BMP000.png")).string()))
            << n;
        return img;
    }
};

TEST_F(DemoMapArt, ExitPicturesAreCoveredByNoLaterCell) {
    for (int id : {kDemoStartMap, kDemoCaveMap}) {
        KivaMap map;
        ASSERT_TRUE(loadMap(root->path(), id, map)) << id;
        int exits = 0;
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x) {
                // A layer cell holds the picture number plus one, which leaves 0 free to mean an
                // empty cell.
                if (mapLayerCell(map, 1, x, y) != kImgExit + 1) continue;
                ++exits;
                // The cells right of and below it stay clear too.
                for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}})
                    EXPECT_EQ(mapLayerCell(map, 1, x + dx, y + dy), 0) << id << " " << x + dx << "," << y + dy;
            }
        EXPECT_EQ(exits, 1) << id;
    }
}

TEST_F(DemoMapArt, GroundVariesAndWaterLetsTheCausticsThrough) {
    KivaMap map;
    ASSERT_TRUE(loadMap(root->path(), kDemoStartMap, map));
    // The set keeps each cell value once, so its size is the number of different ground tiles
    // used.
    std::set<int> ground;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) ground.insert(mapLayerCell(map, 0, x, y));
    EXPECT_GE(ground.size(), 12u);
    for (int n = kImgWater; n < kImgWater + 4; ++n) {
        const sf::Image water = image(n);
        // The strongest alpha in the picture is what counts: above 0 something is drawn, and at
        // 200 or less even the densest pixel lets the layer beneath show.
        int most = 0;
        for (unsigned y = 0; y < water.getSize().y; ++y)
            for (unsigned x = 0; x < water.getSize().x; ++x) most = std::max<int>(most, water.getPixel(x, y).a);
        EXPECT_GT(most, 0) << n;
        EXPECT_LE(most, 200) << n;
    }
}

TEST_F(DemoMapArt, EffectImagesAreSmallAndTranslucent) {
    struct Case {
        int image;
        unsigned side;
    };
    const Case cases[] = {{kImgHitSpark, 60},   {kImgMissSpark, 60},      {kImgFigureMark, 60},
                          {kImgGroundMark, 20}, {kImgGroundMark + 3, 20}, {kImgGroundMark + 5, 20}};
    for (const Case& c : cases) {
        const sf::Image img = image(c.image);
        EXPECT_EQ(img.getSize(), sf::Vector2u(c.side, c.side)) << c.image;
        // A pixel is shown when its alpha is above 0 and opaque at 255. For a side of 60 fewer
        // than 1800 of the 3600 pixels may be shown, for a side of 20 fewer than 200 of 400.
        int shown = 0, opaque = 0;
        for (unsigned y = 0; y < img.getSize().y; ++y)
            for (unsigned x = 0; x < img.getSize().x; ++x) {
                shown += img.getPixel(x, y).a > 0 ? 1 : 0;
                opaque += img.getPixel(x, y).a == 255 ? 1 : 0;
            }
        EXPECT_GT(shown, 10) << c.image;
        EXPECT_LT(shown * 2, static_cast<int>(c.side * c.side)) << c.image;  // most of it clear
        EXPECT_EQ(opaque, 0) << c.image;
    }
}

}  // namespace
