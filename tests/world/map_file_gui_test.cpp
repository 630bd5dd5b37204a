/*
 * Loads the demo maps with their full pictures, which need a graphics context, and then a map
 * whose picture must be turned down. A picture is an extra to the map: when it is refused, loadMap
 * still succeeds, reports the reason on stderr and leaves the picture unset.
 */
#include "world/map_file.hpp"

#include "support/demo_root.hpp"

#include <gtest/gtest.h>

#include <fstream>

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
    // The exit's first value is 51, the number of the cave map loaded below.
    EXPECT_EQ(map.exits[0].values[0], 51);
    EXPECT_TRUE(map.fullImageLoaded);
    ASSERT_TRUE(map.fullImage.has_value());
    EXPECT_EQ(map.fullImage->getSize().x, 128u);

    KivaMap cave;
    ASSERT_TRUE(loadMap(root->path(), 51, cave));
    EXPECT_EQ(cave.width, 32);
    EXPECT_TRUE(hasMapExitAt(cave, 2, 12));
}

TEST(MapFile, APictureLargerThanTheLargestTextureIsRefusedFromItsHeader) {
    auto root = tavri::test::makeDemoRoot();
    // The file holds a picture without its first two bytes: a header of 20000 x 20000 and no pixels.
    std::string header = std::string("\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 16);
    // Width and height go out lowest byte first: 20000 is 0x4E20, written as 20 4E 00 00.
    for (std::uint32_t v : {20000u, 20000u})
        for (int shift = 0; shift < 32; shift += 8) header += static_cast<char>((v >> shift) & 0xff);
    // This brings the header to 16 + 8 + 4 + 24 = 52 bytes, the 54 of a bitmap header less the two
    // left out.
    header += std::string("\x01\0\x18\0", 4) + std::string(24, '\0');
    // The unnamed stream is destroyed at the end of this statement, so the bytes are on disk
    // before loadMap opens the file.
    std::ofstream(root->path() / "maps" / "50.map.full", std::ios::binary | std::ios::trunc) << header;
    KivaMap map;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(loadMap(root->path(), 50, map));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("larger than the largest texture"), std::string::npos) << err;
    EXPECT_FALSE(map.fullImageLoaded);
    EXPECT_FALSE(map.fullImage.has_value());
    EXPECT_EQ(map.width, 128);  // the map itself still loads
}

}  // namespace
