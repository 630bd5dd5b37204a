/*
 * Builds map files byte by byte and checks what the loader makes of them, including short,
 * oversized and missing ones. A grid file holds width and height, four layers of 16-bit cells, two
 * 30-byte names and a flag; signs, exits and the picture come from separate files next to it. A
 * missing grid file leaves the caller's map as it was, while a grid with a bad header leaves it
 * empty. Data missing after a good header reads as zeros or empty text.
 */
#include "world/map_file.hpp"

#include "demo/demo_util.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using tavri::demo::putU16;
namespace fs = std::filesystem;

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoFile(path, bytes, error)) << error;
}

// The resize pads a short text with zero bytes and cuts a long one, so the field always takes
// exactly n bytes.
void putField(std::vector<std::uint8_t>& out, const std::string& bytes, std::size_t n) {
    std::string f = bytes;
    f.resize(n, '\0');
    out.insert(out.end(), f.begin(), f.end());
}

// A W x H grid whose layer-3 cells are given, other layers all `fill`.
std::vector<std::uint8_t> grid(int w, int h, const std::vector<std::uint16_t>& blocking, std::uint16_t fill = 0) {
    std::vector<std::uint8_t> out;
    putU16(out, static_cast<std::uint16_t>(w));
    putU16(out, static_cast<std::uint16_t>(h));
    for (int l = 0; l < 3; ++l)
        for (int i = 0; i < w * h; ++i) putU16(out, fill);
    // The caller must give w * h values; any other number would shift the names and the flag that
    // follow.
    for (auto v : blocking) putU16(out, v);
    return out;
}

TEST(MapFile, GridQueriesOnSmallMap) {
    tavri::test::TempDir root;
    auto bytes = grid(2, 1, {0, 5}, 300);
    // The length of 9 keeps the "junk" after the zero byte, to show that a name ends at its first
    // zero.
    putField(bytes, std::string("Name\0junk", 9), 30);
    // This name fills its field with no zero at the end, so the reader must stop at 30 bytes.
    putField(bytes, std::string(30, 'A'), 30);
    putU16(bytes, 1);
    writeBytes(root.path() / "maps" / "7.map", bytes);

    KivaMap map;
    ASSERT_TRUE(loadMap(root.path(), 7, map));
    EXPECT_EQ(map.width, 2);
    EXPECT_EQ(map.height, 1);
    EXPECT_FALSE(isMapCellBlocked(map, 0, 0));
    EXPECT_TRUE(isMapCellBlocked(map, 1, 0));
    // Cells outside the map count as not blocked, so isInsideMap is needed to tell them from open
    // ground.
    EXPECT_FALSE(isMapCellBlocked(map, 2, 0));
    EXPECT_FALSE(isMapCellBlocked(map, 0, 1));
    EXPECT_FALSE(isInsideMap(map, -1, 0));
    EXPECT_EQ(mapLayerCell(map, 3, 1, 0), 5);
    // Layers run from 0 to 3; any other number reads as 0.
    EXPECT_EQ(mapLayerCell(map, 4, 1, 0), 0);
    EXPECT_EQ(mapLayerCell(map, -1, 1, 0), 0);
    EXPECT_EQ(mapLayerCell(map, 0, 0, 0), 300);  // bytes 0x2C 0x01
    EXPECT_EQ(map.name1, "Name");
    EXPECT_EQ(map.name2, std::string(30, 'A'));
    EXPECT_TRUE(map.flag);
    EXPECT_TRUE(map.signs.empty());
    EXPECT_FALSE(map.fullImageLoaded);
}

TEST(MapFile, FailedLoadsAndShortFiles) {
    tavri::test::TempDir root;
    writeBytes(root.path() / "maps" / "1.map", grid(3, 2, {1, 0, 0, 0, 0, 1}));
    KivaMap map;
    ASSERT_TRUE(loadMap(root.path(), 1, map));

    // Missing grid: the old map stays whole.
    EXPECT_FALSE(loadMap(root.path(), 2, map));
    EXPECT_EQ(map.width, 3);
    EXPECT_TRUE(isMapCellBlocked(map, 0, 0));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool ok;
        int width;
        std::uint64_t maxCells = kMapMaxCells;
    };
    std::vector<std::uint8_t> tiny = {5};
    std::vector<std::uint8_t> zeroHeight;
    putU16(zeroHeight, 4);
    putU16(zeroHeight, 0);
    // That would be 4,294,836,225 cells, too many for a signed 32-bit product, and the size must
    // be refused from the header alone.
    std::vector<std::uint8_t> huge;  // 65535 x 65535 promised by a 4-byte file
    putU16(huge, 65535);
    putU16(huge, 65535);
    // 4097 x 4096 is 16,781,312 cells, 4096 more than 4096 x 4096.
    std::vector<std::uint8_t> justOver;
    putU16(justOver, 4097);
    putU16(justOver, 4096);
    std::vector<std::uint8_t> headerOnly;
    putU16(headerOnly, 3);
    putU16(headerOnly, 2);
    // The last two cases show that the cap counts cells of one layer and is inclusive: 3 x 2 = 6
    // cells fail at a cap of 5 and pass at 6.
    const Case cases[] = {
        {"shorter than the header", tiny, false, 0},  {"height 0", zeroHeight, false, 0},
        {"product beyond the cap", huge, false, 0},   {"one row beyond the cap", justOver, false, 0},
        {"header only", headerOnly, true, 3},         {"beyond a lowered cap", headerOnly, false, 0, 5},
        {"at a lowered cap", headerOnly, true, 3, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(root.path() / "maps" / "3.map", c.bytes);
        KivaMap m;
        // Map 1 goes in first, with cell (0, 0) blocked, so that anything left over from it would
        // show in the checks below.
        loadMap(root.path(), 1, m);
        EXPECT_EQ(loadMap(root.path(), 3, m, c.maxCells), c.ok);
        EXPECT_EQ(c.ok ? m.width : 0, c.width);
        EXPECT_FALSE(isMapCellBlocked(m, 0, 0));
        EXPECT_EQ(mapLayerCell(m, 0, 0, 0), 0);
        EXPECT_TRUE(m.name1.empty());
        EXPECT_TRUE(m.signs.empty());
        if (c.ok)
            EXPECT_TRUE(isInsideMap(m, 2, 1));
        else
            EXPECT_FALSE(isInsideMap(m, 0, 0));
    }
}

TEST(MapFile, SignsAndExitsFiles) {
    tavri::test::TempDir root;
    // Map numbers may be negative; the sign simply becomes part of the file name.
    writeBytes(root.path() / "maps" / "-3.map", grid(4, 4, std::vector<std::uint16_t>(16, 0)));
    std::vector<std::uint8_t> signs;
    // Three signs are promised but two follow. The third still gets its place in the list, with
    // empty texts and position (0, 0).
    putU16(signs, 3);
    putField(signs, "\xCF\xF0\xE8\xE2\xE5\xF2", 256);  // "Привет" in Windows-1251
    putField(signs, "  Hello  ", 256);
    putU16(signs, 2);
    putU16(signs, 3);
    putField(signs, "second", 256);
    putField(signs, "", 256);
    putU16(signs, 2);
    putU16(signs, 3);
    // the third record is missing
    writeBytes(root.path() / "maps" / "-3.map.signs.client", signs);
    std::vector<std::uint8_t> exits;
    putU16(exits, 1);
    putField(exits, "a", 20);
    putField(exits, "b", 20);
    // The first two numbers are the exit's own tile (1, 2). The other six go to values, so 51 is
    // values[0] and 9 is values[5].
    for (int v : {1, 2, 51, 3, 12, 0, 0, 9}) putU16(exits, static_cast<std::uint16_t>(v));
    writeBytes(root.path() / "maps" / "-3.map.exits.client", exits);
    writeBytes(root.path() / "maps" / "-3.map.full", {});

    KivaMap map;
    ASSERT_TRUE(loadMap(root.path(), -3, map));
    ASSERT_EQ(map.signs.size(), 3u);
    EXPECT_EQ(map.signs[0].textRu, "Привет");
    EXPECT_EQ(map.signs[0].textEn, "Hello");
    EXPECT_EQ(map.signs[2].textRu, "");
    EXPECT_EQ(map.signs[2].x, 0);
    ASSERT_NE(findMapSignAt(map, 2, 3), nullptr);
    // Two signs share the tile (2, 3), and the first in file order is returned.
    EXPECT_EQ(findMapSignAt(map, 2, 3)->textRu, "Привет");
    EXPECT_TRUE(hasMapSignAt(map, 0, 0));  // the unread record sits at (0, 0)
    ASSERT_EQ(map.exits.size(), 1u);
    EXPECT_TRUE(hasMapExitAt(map, 1, 2));
    EXPECT_FALSE(hasMapExitAt(map, 2, 1));
    EXPECT_EQ(map.exits[0].values[0], 51);
    EXPECT_EQ(map.exits[0].values[5], 9);
    EXPECT_FALSE(map.fullImageLoaded);  // an empty picture file is no error
}

TEST(MapFile, ReadHelpersOnShortStreams) {
    std::istringstream one(std::string("\x2C", 1));
    // The missing high byte counts as zero, and a read at the end of the stream gives 0.
    EXPECT_EQ(readU16Le(one), 0x2C);
    EXPECT_EQ(readU16Le(one), 0);
    std::istringstream text(std::string("ab", 2));
    EXPECT_EQ(readFixedText(text, 5), "ab");
}

}  // namespace
