// The autoloot rules of a character: the file's lines, the rarity limits,
// the bag's property 81, the reset and the file names of characters.
#include "game/core/character_file_name.hpp"
#include "game/features/autoloot_rules.hpp"
#include "game/features/team_state.hpp"
#include "support/hostile_files.hpp"
#include "support/temp_dir.hpp"
#include "world/item_instance.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

using namespace tavri::test;

namespace {

using Rarities = std::unordered_map<std::int32_t, std::int32_t>;

// Checks the autoloot table, a map from item id to rarity, along the ways it is filled and saved.
// Rarities come from the character's file, from single changes or from the bag, and all three
// limit them to at most 10, with 0 meaning that the item has no entry. A read replaces the table's
// contents and also records whether an existing file was refused; a later write obeys that mark,
// so the read must come first. Files live in temporary folders and are compared either as text or
// by reading them back.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Spaces become underscores, separators, control characters and other punctuation are dropped, and
// a name with nothing left becomes "character". Dots survive, so "../x" turns into "..x"; the
// parent folder is checked as well, to show that no name leads out of the autoloot folder.
TEST(AutolootRules, CharacterNamesBecomeSafeFileNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Иван Грозный", "Иван_Грозный"},
        {"ab/c:d", "abcd"},
        {"!!!", "character"},
        {"", "character"},
        {"../x", "..x"},
        {"a\\b\nc\x01", "abc"},
        {"Hero-1.2_3", "Hero-1.2_3"},
    };
    for (const auto& [name, file] : cases) {
        EXPECT_EQ(sanitizeCharacterFileName(name), file) << name;
        const std::filesystem::path path = autolootPath("/root", name);
        EXPECT_EQ(path.parent_path(), std::filesystem::path("/root/autoloot")) << name;
        EXPECT_EQ(path.filename().string(), file + ".cfg") << name;
    }
}

TEST(AutolootRules, TheFileReadsLikeAtoiAndKeepsRaritiesInRange) {
    TempDir root;
    std::filesystem::create_directories(root.path() / "autoloot");
    std::ofstream(root.path() / "autoloot" / "Hero.cfg")
        << "# autoloot rarity_loot per item stdId (0 = default / omit)\n"
           "  12 =  7 \t\r\n"
           "13=15\n"
           "14=0\n"
           "0=5\n"
           "-3=5\n"
           "15abc=3\n"
           "16\n"
           "# 17=4\n"
           "\n"
           "18=x\n"
           "99999999999999999999=4\n"
           "19=99999999999999999999\n"
           "20=-4\n";
    KivaAutolootTable table;
    // An entry that is not in the file, to show that reading replaces the table and does not merge
    // into it.
    table.rarityByItem = {{1, 1}};
    EXPECT_TRUE(readAutolootFile(table, root.path(), "Hero"));
    // Numbers are read up to the first character that does not fit, so "15abc" is item 15 and "x"
    // is 0. Too large an id is held at 2147483647, and rarities are held between 0 and 10: 15
    // becomes 10, and -4 becomes 0 and so leaves no entry. Ids of 0 or less, comments and lines
    // without "=" are skipped.
    EXPECT_EQ(table.rarityByItem, (Rarities{{12, 7}, {13, 10}, {15, 3}, {2147483647, 4}, {19, 10}}));
    EXPECT_FALSE(readAutolootFile(table, root.path(), "Nobody"));
    // A missing file returns false and still empties the table, so one character's rules do not
    // carry over to another.
    EXPECT_TRUE(table.rarityByItem.empty());
}

TEST(AutolootRules, TheFileIsWrittenWholeAndReadBack) {
    TempDir root;
    KivaAutolootTable table;
    setAutolootRarity(table, 12, 7);
    setAutolootRarity(table, 13, 15);
    // Item id 0 is not a valid key: the change is ignored, as the table read back below confirms.
    setAutolootRarity(table, 0, 5);
    setAutolootRarity(table, 14, 3);
    setAutolootRarity(table, 14, 0);  // removed: no longer written
    EXPECT_EQ(autolootRarityFor(table, 13), 10);
    EXPECT_EQ(autolootRarityFor(table, 14), 0);
    EXPECT_EQ(autolootRarityFor(table, -1), 0);
    ASSERT_TRUE(writeAutolootFile(table, root.path(), "Иван Грозный"));
    const std::string text = readText(root.path() / "autoloot" / "Иван_Грозный.cfg");
    // Searching backwards from position 0 can match at the very start alone, so this is a "starts
    // with" test.
    EXPECT_EQ(text.rfind("# autoloot rarity_loot per item stdId (0 = default / omit)\n", 0), 0u) << text;
    KivaAutolootTable back;
    ASSERT_TRUE(readAutolootFile(back, root.path(), "Иван Грозный"));
    EXPECT_EQ(back.rarityByItem, (Rarities{{12, 7}, {13, 10}}));
    // A folder where the file should be: the write fails and says so.
    std::filesystem::create_directories(root.path() / "autoloot" / "Blocked.cfg");
    EXPECT_FALSE(writeAutolootFile(table, root.path(), "Blocked"));
}

TEST(AutolootRules, AFileThatCannotBeReadIsKeptAndNeverWrittenOver) {
    TempDir root;
    const std::filesystem::path path = autolootPath(root.path(), "Hero");
    for (const HostileFile kind : {HostileFile::pipe, HostileFile::endlessDevice, HostileFile::oversized}) {
        SCOPED_TRACE(hostileFileName(kind));
        ASSERT_TRUE(makeHostileFile(path, kind, 256 * 1024, "12=7\n"));
        const auto before = std::filesystem::symlink_status(path).type();
        const std::uintmax_t size = kind == HostileFile::oversized ? std::filesystem::file_size(path) : 0;
        KivaAutolootTable table;
        EXPECT_FALSE(readAutolootFile(table, root.path(), "Hero"));
        EXPECT_TRUE(table.fileKept);
        EXPECT_TRUE(table.rarityByItem.empty());
        // Gives the table something to save, so the refusal below is due to the kept file and not
        // to an empty table.
        setAutolootRarity(table, 13, 4);
        EXPECT_FALSE(writeAutolootFile(table, root.path(), "Hero"));
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), before);
        if (kind == HostileFile::oversized) {
            EXPECT_EQ(std::filesystem::file_size(path), size);
        }
    }
    // A missing file is no refusal: the defaults are written.
    KivaAutolootTable table;
    // The result is false here just as for a refused file; fileKept is what tells the two apart
    // and decides whether saving is allowed.
    EXPECT_FALSE(readAutolootFile(table, root.path(), "Newcomer"));
    EXPECT_FALSE(table.fileKept);
    setAutolootRarity(table, 13, 4);
    EXPECT_TRUE(writeAutolootFile(table, root.path(), "Newcomer"));
}

TEST(AutolootRules, AHugeCountOfRulesStopsAtTheCapYetKnownItemsStillChange) {
    TempDir root;
    std::string text = "1=2\n";
    // About 229,000 bytes in all, below the 256 * 1024 used for the oversized file above, so the
    // count of rules is what stops the reading of new items, not the file's size.
    for (int id = 2; id <= 30000; ++id) text += std::to_string(id) + "=3\n";
    text += "1=9\n";
    std::filesystem::create_directories(root.path() / "autoloot");
    std::ofstream(autolootPath(root.path(), "Hero"), std::ios::binary) << text;
    KivaAutolootTable table;
    ASSERT_TRUE(readAutolootFile(table, root.path(), "Hero"));
    EXPECT_EQ(table.rarityByItem.size(), 10000u);
    // Ids 1 to 10000 fill the table, so 10001 is the first one turned away. The final "1=9" still
    // takes effect because it changes an existing entry and does not add one.
    EXPECT_EQ(autolootRarityFor(table, 10000), 3);
    EXPECT_EQ(autolootRarityFor(table, 10001), 0);
    EXPECT_EQ(autolootRarityFor(table, 1), 9);
}

TEST(AutolootRules, TheBagSeedsRaritiesAndTheResetClearsAll) {
    KivaAutolootTable table;
    table.rarityByItem = {{40, 9}, {41, 2}, {42, 5}};
    std::array<KivaItemInstance, 30> bag{};
    bag[0].StdIdx = 40;
    bag[0].present[81] = true;
    bag[0].properties[81] = 4;
    bag[1].StdIdx = 41;
    bag[1].present[81] = true;
    bag[1].properties[81] = 0;  // a present 0 removes
    bag[2].StdIdx = 42;         // no property 81: left alone
    bag[3].StdIdx = 43;
    bag[3].present[81] = true;
    bag[3].properties[81] = 30;
    seedAutolootFromBag(table, bag);
    // The bag overrides the table where property 81 is present: 9 becomes 4, and a new item's 30
    // is limited to 10.
    EXPECT_EQ(table.rarityByItem, (Rarities{{40, 4}, {42, 5}, {43, 10}}));
    table.personal = table.personalMoney = table.teamMoney = table.team = true;
    // Set away from its default on purpose, as the reset puts the mode back to 1, not 0.
    table.teamMode = 0;
    resetAutoloot(table);
    EXPECT_FALSE(table.personal || table.personalMoney || table.teamMoney || table.team);
    EXPECT_EQ(table.teamMode, 1);
    EXPECT_TRUE(table.rarityByItem.empty());
}

}  // namespace
