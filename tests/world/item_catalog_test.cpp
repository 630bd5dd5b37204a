/*
 * Checks the loaders for the item catalog, the picture size table and the recipes, and the lookups
 * on what they loaded. Apart from one pass over the demo root, the tests write small binary files
 * into a temporary root, load them and compare. The record layout is written out by hand here, so
 * a change of offsets in a loader shows up as a wrong field. Messages on stderr are captured where
 * their text, or their absence, is part of the result.
 */
#include "world/item_catalog.hpp"
#include "world/item_combinations.hpp"
#include "world/item_graphics.hpp"

#include "demo/demo_util.hpp"
#include "support/demo_root.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace fs = std::filesystem;

// A failed assertion leaves only this helper, not the test that called it. The callers rely on the
// missing folders being created along with the file.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoFile(path, bytes, error)) << error;
}

// Builds one zero-filled catalog record: the first name at byte 0, the second at byte 40, and
// 16-bit fields from byte 592 with the low byte first. With no field given, all fields stay 0.
std::string record(const std::string& rName, const std::string& eName, int field = -1, std::uint16_t value = 0) {
    std::string r(kItemRecordSize, '\0');
    // A name is cut at 40 bytes. One of exactly 40 fills its place and leaves no zero byte after
    // it.
    std::memcpy(r.data(), rName.data(), std::min<std::size_t>(rName.size(), 40));
    std::memcpy(r.data() + 40, eName.data(), std::min<std::size_t>(eName.size(), 40));
    if (field >= 0) {
        r[592 + 2 * field] = static_cast<char>(value & 0xFF);
        r[593 + 2 * field] = static_cast<char>(value >> 8);
    }
    return r;
}

TEST(ItemCatalog, DemoItemsReadBack) {
    auto root = tavri::test::makeDemoRoot();
    KivaItemCatalog catalog;
    ASSERT_TRUE(loadItemCatalog(catalog, root->path()));
    const KivaItemCatalogEntry* sword = itemCatalogGet(catalog, 1);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->rName, "Короткий меч");
    EXPECT_EQ(sword->eName, "Short sword");
    EXPECT_EQ(sword->eManual, "A plain iron sword.");
    EXPECT_EQ(sword->fields[kItemWeight], 30);
    EXPECT_EQ(sword->fields[kItemGold], 120);
    EXPECT_EQ(sword->fields[kItemOnMan], 2);
    EXPECT_EQ(sword->index, 1);
    const KivaItemCatalogEntry* ring = itemCatalogGet(catalog, 8);
    ASSERT_NE(ring, nullptr);
    // Bonuses are stored as unsigned 16-bit values and read as signed, which is how a ring can
    // lower a stat.
    EXPECT_EQ(itemStatBonus(*ring, 0), -1);
    EXPECT_EQ(itemStatBonus(*ring, 3), 3);
    // An unknown item gives a null pointer here, while itemCatalogEntry hands back a default entry
    // with OnMan 99 that can be read without a check.
    EXPECT_EQ(itemCatalogGet(catalog, 500), nullptr);
    EXPECT_EQ(itemCatalogEntry(catalog, 500).fields[kItemOnMan], 99);
    EXPECT_EQ(findCatalogItemByOnMan(catalog, 2, 3, true), 4);
    EXPECT_EQ(findCatalogItemByOnMan(catalog, 6, 0, false), 3);
    // 0 stands for nothing found.
    EXPECT_EQ(findCatalogItemByOnMan(catalog, 7, 0, false), 0);

    KivaItemGraphics graphics;
    ASSERT_TRUE(loadItemGraphics(graphics, root->path()));
    EXPECT_EQ(itemGraphicRect(graphics, 1, 1), sf::IntRect(0, 150, 32, 32));
    EXPECT_EQ(itemGraphicRect(graphics, 1, 2), sf::IntRect(35, 150, 24, 24));

    KivaItemCombinationsCatalog recipes;
    ASSERT_TRUE(loadItemCombinations(recipes, root->path()));
    ASSERT_EQ(recipes.entries.size(), 3u);
    EXPECT_EQ(recipes.entries[0].name, "Iron sword");
    EXPECT_EQ(recipes.entries[0].head[0], 10);
    EXPECT_EQ(recipes.entries[0].values[1], 5);
}

TEST(ItemCatalog, MissingFileLeavesDefaults) {
    tavri::test::TempDir root;
    KivaItemCatalog catalog;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadItemCatalog(catalog, root.path()));
    const std::string err = testing::internal::GetCapturedStderr();
    // The message has to name both folders searched, in the order they are tried.
    EXPECT_NE(err.find("KivaItemCatalog: ITEMS.DAT not found in " + (root.path() / "tga" / "items").string() + " or " +
                       (root.path() / "items").string()),
              std::string::npos);
    EXPECT_FALSE(catalog.loaded);
    // After a failed load the entries keep their default OnMan of 99, so no item appears wearable.
    EXPECT_EQ(catalog.entries[5].fields[kItemOnMan], 99);
    EXPECT_EQ(itemCatalogGet(catalog, 0), nullptr);
}

TEST(ItemCatalog, ShortAndOddFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        int exists;      // index expected to exist, or -1
        int onManOf999;  // OnMan of the last entry
    };
    // Sixty bytes hold the whole first name and half of the second place. The incomplete record
    // still counts, with its remaining bytes taken as 0.
    const std::string half = record("Меч", "").substr(0, 60);
    const Case cases[] = {
        {"empty file", "", -1, 0},
        {"shorter than one record keeps its bytes", half, 0, 0},
        {"one record", record("", "Axe"), 0, 0},
        {"longer than 1000 records", std::string(kItemRecordSize * 1000, '\0') + record("X", "Y"), -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tavri::test::TempDir root;
        writeBytes(root.path() / "items" / "items.dat", c.bytes);
        KivaItemCatalog catalog;
        ASSERT_TRUE(loadItemCatalog(catalog, root.path()));
        // In the oversized file the only named record is the 1001st. It lies past the last entry
        // and is dropped, so no item exists.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(itemCatalogGet(catalog, i) != nullptr, i == c.exists) << i;
        // Once a file is found, even an empty one, entries it does not reach read as 0 and not as
        // the default 99.
        EXPECT_EQ(catalog.entries[999].fields[kItemOnMan], c.onManOf999);
    }
}

TEST(ItemCatalog, NamesFieldsAndLookups) {
    tavri::test::TempDir root;
    std::string bytes = record(std::string(40, 'A'), "   ", kItemIStatFirst, 65535);
    // Blank names make the item count as absent for itemCatalogGet, but its fields are still
    // loaded, as the 65535 below shows.
    bytes += record("   ", "\t ", kItemUseStatFirst, 65535);
    bytes += record("\xCC\xE5\xF7", "\x98\xFF\x01", kItemOnMan, 2);  // "Меч"; 0x98 has no letter
    writeBytes(root.path() / "tga" / "items" / "ITEMS.DAT", bytes);
    // A second catalog in the other folder must lose: the file under tga/items is used, and none
    // of the names here is "other".
    writeBytes(root.path() / "items" / "ITEMS.DAT", record("other", "other"));
    KivaItemCatalog catalog;
    ASSERT_TRUE(loadItemCatalog(catalog, root.path()));
    EXPECT_EQ(catalog.entries[0].rName, std::string(40, 'A'));  // a full field is taken whole
    EXPECT_EQ(catalog.entries[0].eName, "");
    EXPECT_EQ(itemStatBonus(catalog.entries[0], 0), -1);
    EXPECT_EQ(itemCatalogGet(catalog, 1), nullptr);  // names of blanks only
    EXPECT_EQ(catalog.entries[1].fields[kItemUseStatFirst], 65535);
    EXPECT_EQ(catalog.entries[2].rName, "Меч");
    EXPECT_EQ(catalog.entries[2].eName.size(), 5u);  // still whole UTF-8: 0x98 and "я" two bytes each
    EXPECT_EQ(catalog.entries[2].eName.substr(2), "я\x01");
    EXPECT_EQ(itemCatalogGet(catalog, -1), nullptr);
    // The catalog has 1000 entries, so 999 is the last index. Outside the range itemCatalogGet
    // gives null and itemCatalogEntry the default entry.
    EXPECT_EQ(itemCatalogGet(catalog, 1000), nullptr);
    EXPECT_EQ(itemCatalogEntry(catalog, 1000).fields[kItemOnMan], 99);
    EXPECT_EQ(itemCatalogEntry(catalog, -7).rName, "");
    EXPECT_EQ(findCatalogItemByOnMan(catalog, 2, 0, false), 2);
}

TEST(ItemCatalog, ResolveOrderAndDirectories) {
    tavri::test::TempDir root;
    fs::create_directories(root.path() / "tga" / "items" / "ITEMS.DAT");  // a folder is skipped
    writeBytes(root.path() / "items" / "items.dat", "x");
    EXPECT_EQ(resolveItemsDataFile(root.path(), {"ITEMS.DAT", "items.dat"}), root.path() / "items" / "items.dat");
    // The same file name now exists in both folders, and the one under tga/items is taken first.
    writeBytes(root.path() / "tga" / "items" / "items.dat", "x");
    EXPECT_EQ(resolveItemsDataFile(root.path(), {"ITEMS.DAT", "items.dat"}),
              root.path() / "tga" / "items" / "items.dat");
    // A file that is nowhere gives an empty path, not an error.
    EXPECT_TRUE(resolveItemsDataFile(root.path(), {"none.dat"}).empty());
}

TEST(ItemGraphics, SizeTableFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        std::size_t entries;
        const char* message;
        std::uintmax_t sparseSize = 0;  // grown to this size without writing
    };
    std::vector<std::uint8_t> row;
    // Six 16-bit values make one 12-byte row, which is why 13 bytes are refused below. The 32 by
    // 32 size belongs to picture kind 1, and the final zeros leave kind 2 empty.
    for (int v : {40, 0, 32, 32, 0, 0}) tavri::demo::putU16(row, static_cast<std::uint16_t>(v));
    const std::string rowBytes(row.begin(), row.end());
    const Case cases[] = {
        {"one row", rowBytes, true, 1, ""},
        {"empty", "", false, 0, "KivaItemGraphics: unexpected sz_img.tvr size 0"},
        {"13 bytes", rowBytes + "x", false, 0, "KivaItemGraphics: unexpected sz_img.tvr size 13"},
        {"every picture number", rowBytes, true, 65536, "", 12 * 65536},
        {"one row too many", rowBytes, true, 65536, "sz_img.tvr lists 65537 pictures; only the first 65536",
         12 * 65537},
        {"sparse 120 GB", rowBytes, true, 65536, "sz_img.tvr lists 10000000000 pictures", 120'000'000'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tavri::test::TempDir root;
        writeBytes(root.path() / "items" / "sz_img.tvr", c.bytes);
        // Growing the file this way writes no data, so a huge size can be tried quickly. At 12
        // bytes a row, 120'000'000'000 bytes are 10000000000 pictures, and the loader must stop at
        // 65536 instead of reserving memory by file size.
        if (c.sparseSize) fs::resize_file(root.path() / "items" / "sz_img.tvr", c.sparseSize);
        KivaItemGraphics g;
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadItemGraphics(g, root.path()), c.ok);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos);
        EXPECT_EQ(g.entries.size(), c.entries);
        if (c.ok) {
            EXPECT_EQ(itemGraphicRect(g, 0, 0), sf::IntRect());
            EXPECT_EQ(itemGraphicRect(g, 0, 1), sf::IntRect(0, 150, 32, 32));
            EXPECT_EQ(itemGraphicRect(g, 0, 2), sf::IntRect());
            EXPECT_EQ(itemGraphicRect(g, 0, 3), sf::IntRect());
            // Index 1 is either past the end of the table or a row of zeros, depending on the
            // case, and both give an empty rectangle.
            EXPECT_EQ(itemGraphicRect(g, 1, 1), sf::IntRect());
            EXPECT_EQ(itemGraphicRect(g, -1, 1), sf::IntRect());
        }
    }
}

TEST(ItemCombinations, RecordCounts) {
    struct Case {
        std::size_t bytes;
        bool ok;
        std::size_t count;
    };
    const Case cases[] = {
        {0, false, 0}, {61, false, 0}, {62, true, 1}, {62 * 3 + 10, true, 3}, {62 * 2001, true, 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        tavri::test::TempDir root;
        // A recipe takes 62 bytes. One byte less is refused, 10 bytes left over after three
        // recipes are ignored, and of 2001 recipes the first 2000 are kept.
        writeBytes(root.path() / "tga" / "items" / "ITEMCREATIONS.DAT", std::string(c.bytes, 'r'));
        KivaItemCombinationsCatalog recipes;
        EXPECT_EQ(loadItemCombinations(recipes, root.path()), c.ok);
        EXPECT_EQ(recipes.entries.size(), c.count);
        if (c.count) {
            EXPECT_EQ(recipes.entries[0].name, std::string(40, 'r'));
            // The letter r is 0x72, so any 16-bit value read from this file is 0x7272.
            EXPECT_EQ(recipes.entries[0].values[6], 0x7272);
        }
    }
    tavri::test::TempDir empty;
    KivaItemCombinationsCatalog recipes;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadItemCombinations(recipes, empty.path()));
    // Missing recipes are reported only by the return value, without the message a missing catalog
    // prints.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
