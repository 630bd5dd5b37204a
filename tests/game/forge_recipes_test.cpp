// The forge's recipe list: the server's id list, the material, category and
// search filters, the order by name, and the chance of success.
#include "game/features/forge_state.hpp"
#include "world/character_items.hpp"
#include "world/item_catalog.hpp"
#include "world/player_stats.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The list is rebuilt from forge, catalog and bag on each call of list(), so a test can change one
// of them and see the effect in the next call.
struct ForgeFixture : ::testing::Test {
    std::unique_ptr<KivaItemCatalog> catalog = std::make_unique<KivaItemCatalog>();
    KivaCharacterItems bag;
    KivaForgeState forge;

    // No catalog file is read here, so the flag is set by hand.
    void SetUp() override { catalog->loaded = true; }
    // Both languages get the same name, which keeps the search and the order independent of the
    // language in use.
    void item(int index, const char* name, int onMan, int difficulty = 0) {
        KivaItemCatalogEntry& e = catalog->entries[static_cast<std::size_t>(index)];
        e.index = index;
        e.rName = name;
        e.eName = name;
        e.fields[kItemOnMan] = static_cast<std::uint16_t>(onMan);
        e.fields[kItemBlacksmith] = static_cast<std::uint16_t>(difficulty);
    }
    std::vector<int> list() const { return buildForgeRecipeList(forge, *catalog, bag); }
};

// Each part between colons is read on its own: leading blanks and trailing letters are tolerated
// (" 3x" gives 3), while text, negative numbers, anything from 1000 up and values too large for
// the type are dropped. The server's order is kept.
TEST(ForgeIds, TheServerListKeepsValidIndices) {
    EXPECT_EQ(parseForgeIdList("12:abc:1000:-5:7"), (std::vector<std::int32_t>{12, 7}));
    EXPECT_EQ(parseForgeIdList(" 3x::999:0:99999999999"), (std::vector<std::int32_t>{3, 999, 0}));
    EXPECT_TRUE(parseForgeIdList("").empty());
}

// Equal names fall back to the index, so 10 comes before 13 although the server sent them the
// other way round.
TEST_F(ForgeFixture, FiltersAndOrder) {
    item(10, "Меч", 2);
    item(11, "Кольцо", 4);
    item(12, "Зелье", 99);
    item(13, "Меч", 2);
    item(14, "Шлем", 7);
    forge.recipes = {14, 13, 12, 11, 10, 200};  // 200 has no entry
    EXPECT_EQ(list(), (std::vector<int>{12, 11, 10, 13, 14}));
    forge.otherFilter = true;
    EXPECT_EQ(list(), (std::vector<int>{12}));
    forge.otherFilter = false;
    // Type 2 answers to bit 1. A mask of zero, as set further down, filters nothing.
    forge.categoryFilterMask = 1u << 1;  // weapons (type 2)
    EXPECT_EQ(list(), (std::vector<int>{10, 13}));
    EXPECT_TRUE(forgeCategoryEnabled(forge, 2));
    EXPECT_FALSE(forgeCategoryEnabled(forge, 9));
    forge.categoryFilterMask = 0;
    // The capitals must find "Шлем", so the search folds Cyrillic letters too, not just ASCII.
    forge.searchField.text = "ШЛ";
    EXPECT_EQ(list(), (std::vector<int>{14}));
    forge.searchField.text.clear();
    // Materials: slot 0 needs three of item 50; a zero index is ignored.
    KivaItemCatalogEntry& helm = catalog->entries[14];
    helm.fields[kItemCreateReqFirst] = 50;
    helm.fields[kItemCreateCountFirst] = 3;
    // This count has no item index beside it; if it were honoured, the helm could never be listed.
    helm.fields[kItemCreateCountFirst + 1] = 9;
    forge.haveMaterialsFilter = true;
    bag.bag[0].StdIdx = 50;
    bag.bag[0].Count = 2;
    bag.bag[1].StdIdx = 50;
    // Stacks are added up: 2 + 0 is short of three, and 2 + 1 below is enough. A zero count must
    // not be taken as one piece, or the helm would be listed too early. Recipes without materials
    // stay in the list throughout.
    bag.bag[1].Count = 0;
    EXPECT_EQ(list(), (std::vector<int>{12, 11, 10, 13}));
    bag.bag[1].Count = 1;
    EXPECT_EQ(list(), (std::vector<int>{12, 11, 10, 13, 14}));
}

// Item 22 would reach 25 / 0.01 = 2500 and is cut to 100, and a difficulty of zero gives 100
// without a division.
TEST_F(ForgeFixture, ChanceOfSuccess) {
    item(20, "Молот", 2, 50);
    item(21, "Гвоздь", 99, 0);
    item(22, "Корона", 8, 1);
    KivaPlayerStats stats;
    stats.values[kStatLuck] = 10;
    stats.values[kStatIntellect] = 10;
    stats.values[kStatBlacksmith] = 10;
    // (10 x 0.5 + 10 + 10) / (50 / 100) = 50.
    EXPECT_EQ(forgeChanceText(20, catalog.get(), &stats), "Шанс: 50%");
    EXPECT_EQ(forgeChanceText(21, catalog.get(), &stats), "Шанс: 100%");
    EXPECT_EQ(forgeChanceText(22, catalog.get(), &stats), "Шанс: 100%");  // never above 100
    // The bonus pulls the sum below zero, and the text stops at 0%.
    stats.AddStat[13] = -100;
    EXPECT_EQ(forgeChanceText(20, catalog.get(), &stats), "Шанс: 0%");
    // An index in range but without an entry still gives a text, while a negative index or missing
    // stats give an empty one.
    EXPECT_EQ(forgeChanceText(300, catalog.get(), &stats), "Шанс: 0%");
    EXPECT_EQ(forgeChanceText(-1, catalog.get(), &stats), "");
    EXPECT_EQ(forgeChanceText(20, catalog.get(), nullptr), "");
}

}  // namespace
