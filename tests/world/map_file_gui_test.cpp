#include "world/map_file.hpp"

#include "support/demo_root.hpp"

#include <gtest/gtest.h>

namespace {

TEST(MapFile, DemoStartingMap) {
    auto root = tavri::test::makeDemoRoot();
    KivaMap map;
    ASSERT_TRUE(loadMap(root->path(), 50, map));
    EXPECT_EQ(map.width, 128);
    EXPECT_EQ(map.height, 96);
    EXPECT_EQ(map.name1, "Зелёная долина");
    EXPECT_EQ(map.name2, "Green Valley");
    EXPECT_FALSE(isMapCellBlocked(map, 86, 63));  // the starting tile
    EXPECT_TRUE(isMapCellBlocked(map, 40, 30));   // the lake
    EXPECT_TRUE(isMapCellBlocked(map, 0, 0));     // the border wall
    EXPECT_EQ(mapLayerCell(map, 0, 40, 30), 3);   // water, image 2
    const KivaMapSign* sign = findMapSignAt(map, 88, 61);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->textEn, "Welcome to the valley! The cave lies to the east.");
    ASSERT_TRUE(hasMapExitAt(map, 120, 63));
    EXPECT_EQ(map.exits[0].values[0], 51);
    EXPECT_TRUE(map.fullImageLoaded);
    ASSERT_TRUE(map.fullImage.has_value());
    EXPECT_EQ(map.fullImage->getSize().x, 128u);

    KivaMap cave;
    ASSERT_TRUE(loadMap(root->path(), 51, cave));
    EXPECT_EQ(cave.width, 32);
    EXPECT_TRUE(hasMapExitAt(cave, 2, 12));
}

}  // namespace
