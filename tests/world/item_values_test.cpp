/*
 * Checks how numbers, texts, rarity styles and tooltips are derived from an item instance and its
 * catalogue entry. A value comes from the catalogue unless the instance carries an overriding
 * property, and texts and tooltips build on such values plus the current language. The language
 * tables and selected language are global, so the fixture sets them before each test. Field
 * catalogues are also checked, since their labels follow the loaded language.
 */
#include "world/item_catalog.hpp"
#include "world/item_field_catalog.hpp"
#include "world/item_values.hpp"

#include "base/localisation.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Holds a three-entry catalogue: a full item, one without a Russian name and one without an
// English name.
class ItemValues : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary folder holds no language files, so the labels expected below are the
        // built-in ones.
        reloadLanguages(noLanguages.path());  // defaults only
        setUiLanguage(0);
        // Returns a reference so that the field writes below land in the catalogue and not in a
        // copy.
        auto add = [&](int i, const char* ru, const char* en) -> KivaItemCatalogEntry& {
            auto& e = catalog.entries[i];
            e.index = i;
            e.rName = ru;
            e.eName = en;
            return e;
        };
        auto& sword = add(1, "Меч", "Sword");
        sword.fields[kItemWeight] = 30;
        sword.fields[kItemPAt] = 12;
        // The same 65535 is stored in both stat groups on purpose: the first group reads it as a
        // signed 16-bit -1, the second keeps 65535.
        sword.fields[kItemIStatFirst] = 65535;
        sword.fields[kItemUseStatFirst] = 65535;
        sword.rManual = "Острый.";
        sword.eManual = "Sharp.";
        add(2, "", "Stone").fields[kItemWeight] = 12;
        auto& locked = add(3, "Замок", "");
        locked.fields[kItemPAt] = 4;
        locked.fields[kItemProfLock] = 7;
        // Tooltips come out empty unless the catalogue is marked as loaded.
        catalog.loaded = true;
    }
    void TearDown() override { setUiLanguage(0); }

    // Drops the parse result, so a rejected string would yield an instance with default fields
    // instead of a test failure.
    KivaItemInstance item(const char* text) {
        KivaItemInstance i;
        parseItemInstance(text, i);
        return i;
    }

    tavri::test::TempDir noLanguages;
    KivaItemCatalog catalog;
};

TEST_F(ItemValues, ValuesWithOverrides) {
    EXPECT_EQ(itemFieldValue("Item.Weight", item("1"), catalog), 30);
    // Presence decides, not the value: property 11 set to 0 overrides the catalogue weight of 30.
    EXPECT_EQ(itemFieldValue("Item.Weight", item("1:11:0"), catalog), 0);
    EXPECT_EQ(itemFieldValue("Item.IStat.Strength", item("1"), catalog), -1);
    EXPECT_EQ(itemFieldValue("Item.IStat.Strength", item("1:30:7"), catalog), 7);
    EXPECT_EQ(itemFieldValue("Item.UseStat.Strength", item("1"), catalog), 65535);
    EXPECT_EQ(itemFieldValue("Item.UseStat.Strength", item("1:23:3"), catalog), 3);
    // The id shown is the catalogue index plus one.
    EXPECT_EQ(itemFieldValue("Item.Id", item("1"), catalog), 2);
    EXPECT_EQ(itemFieldValue("ItemInstance.GameId", item("1"), catalog), 2);
    EXPECT_EQ(itemFieldValue("ItemInstance.Rarity", item("1:80:5"), catalog), 5);
    EXPECT_EQ(itemFieldValue("Item.Weight", item("1500"), catalog), 0);  // money: StdIdx 0
    EXPECT_EQ(itemFieldValue("Item.Weight", item("700"), catalog), 0);   // no such type
    EXPECT_EQ(itemFieldValue("ItemInstance.Count", item("700"), catalog), 1);
    EXPECT_EQ(itemFieldValue("", item("1"), catalog), 0);
    // Name fields are text and read as 0 when asked for a number.
    EXPECT_EQ(itemFieldValue("Item.RName", item("1"), catalog), 0);
    EXPECT_EQ(itemFieldValue("ItemInstance.Slot", item("1"), catalog), 0);
    EXPECT_EQ(useStatIndexOfKey("Item.UseStat.Intellect"), 6);
    EXPECT_EQ(useStatIndexOfKey("Item.UseStat.Sword"), -1);
    EXPECT_EQ(itemStatKeyIndex("Item.IStat.AirMagic"), 24);
    EXPECT_EQ(itemImageIndex("Item.Gold", 1, catalog), 0);
}

TEST_F(ItemValues, TextsAndIsSet) {
    KivaItemInstance zero = item("1");
    // Set by hand because the parser raises a count of 0 to 1.
    zero.Count = 0;
    EXPECT_EQ(itemFieldText("ItemInstance.Count", zero, catalog, std::nullopt), "0");
    EXPECT_EQ(itemFieldText("Item.Weight", item("1:11:0"), catalog, std::nullopt), "");
    // The language argument picks the name, not the R or E in the key; nullopt means the current
    // UI language. An empty name falls back to the other language, as item 2 shows.
    EXPECT_EQ(itemFieldText("Item.EName", item("1"), catalog, 0), "Меч");
    EXPECT_EQ(itemFieldText("Item.RName", item("1"), catalog, 1), "Sword");
    EXPECT_EQ(itemFieldText("Item.RName", item("2"), catalog, 0), "Stone");
    EXPECT_EQ(itemFieldText("Item.EManual", item("1"), catalog, std::nullopt), "Острый.");
    setUiLanguage(1);
    EXPECT_EQ(itemFieldText("Item.RName", item("1"), catalog, std::nullopt), "Sword");
    EXPECT_EQ(itemFieldText("ItemInstance.Rarity", item("1:80:4"), catalog, std::nullopt), "Rare");
    setUiLanguage(0);
    EXPECT_EQ(itemFieldText("ItemInstance.Rarity", item("1:80:4"), catalog, std::nullopt), "Редкая");

    EXPECT_TRUE(itemFieldIsSet("Item.RName", item("1"), catalog));
    EXPECT_FALSE(itemFieldIsSet("ItemInstance.Count", zero, catalog));  // "0"
    // Negative values count as not set, just like 0.
    EXPECT_FALSE(itemFieldIsSet("Item.IStat.Strength", item("1:30:-3"), catalog));
    EXPECT_TRUE(itemFieldIsSet("Item.Weight", item("1"), catalog));
    EXPECT_FALSE(itemFieldIsSet("Item.Gold", item("1"), catalog));
}

TEST_F(ItemValues, Rarity) {
    EXPECT_EQ(rarityName(10), "?");
    EXPECT_EQ(rarityName(-1), "?");
    EXPECT_EQ(rarityName(9), "Мифическая");
    EXPECT_EQ(rarityColor(3), sf::Color(0, 195, 0));
    EXPECT_EQ(rarityColor(12), sf::Color(127, 127, 127));
    // For rarity 2 the flag chooses between the passed colour, forced to alpha 255, and black.
    // Rarity 4 ignores the passed colour and uses its own blue.
    EXPECT_EQ(rarityTextColor(2, true, sf::Color(1, 2, 3, 4)), sf::Color(1, 2, 3, 255));
    EXPECT_EQ(rarityTextColor(2, false, sf::Color(1, 2, 3)), sf::Color::Black);
    EXPECT_EQ(rarityTextColor(4, true, sf::Color(1, 2, 3)), sf::Color(0, 0, 255));
    EXPECT_TRUE(rarityIsHighlighted(3));
    EXPECT_FALSE(rarityIsHighlighted(2));
    const KivaItemInstance preview = makePreviewItemInstance(-4, 6);
    EXPECT_EQ(preview.StdIdx, 0);
    EXPECT_EQ(preview.Rarity, 6);
    EXPECT_EQ(preview.DurabilityMax, 100000);
}

TEST_F(ItemValues, Tooltips) {
    EXPECT_EQ(buildItemTooltip(item("2"), catalog, true, false, 0, false), "Вес 12");
    // The section's line break stays at the end because this item has no weight to follow it.
    EXPECT_EQ(buildItemTooltip(item("3"), catalog, true, false, 0, false), "Атака 4\n");
    // Language 1 selects the English manual, while the labels stay Russian because they follow the
    // UI language, which is still 0. The stored 65535 appears as -1 among the bonuses and as 65535
    // among the requirements.
    EXPECT_EQ(buildItemTooltip(item("1:77:50:79:20"), catalog, true, true, 1, true),
              "Прочность 20 / 50\nАтака 12\nСила -1\n\nНеобходимые умения:\nСила 65535\n\nВес 30\n\nSharp.");
    EXPECT_EQ(buildItemTooltip(item("2:8:1:70:2:69:5"), catalog, false, false, 0, false),
              "Требует профессию: Маг\nТребует уровень: 5\n\nВес 12");
    KivaItemInstance sockets = item("2");
    // Used sockets are hidden while the item has no sockets at all.
    sockets.UsedSockets = 2;
    EXPECT_EQ(buildItemTooltip(sockets, catalog, false, false, 0, false), "Вес 12");
    sockets.Sockets = 3;
    EXPECT_EQ(buildItemTooltip(sockets, catalog, false, false, 0, false), "Сокеты 3\nЗанятые сокеты 2\n\nВес 12");
    // Money has StdIdx 0 and therefore no tooltip.
    EXPECT_EQ(buildItemTooltip(item("1500"), catalog, true, true, 0, false), "");
    KivaItemCatalog unloaded;
    EXPECT_EQ(buildItemTooltip(item("2"), unloaded, true, true, 0, false), "");
}

TEST_F(ItemValues, FieldCatalogsFollowTheLanguage) {
    ASSERT_EQ(itemInstanceFieldCatalog().size(), 18u);
    const auto& items = itemFieldCatalog();
    // Must stop the test on a mismatch, since the checks below index up to 77.
    ASSERT_EQ(items.size(), 78u);
    EXPECT_EQ(items[0].key, "Item.Id");
    EXPECT_EQ(items[29].label, "use: Мана (параметр)");
    EXPECT_EQ(items[46].label, "i: Вор");
    EXPECT_EQ(items[56].label, "i: резерв");
    EXPECT_EQ(items[60].label, "Ресурс 0 (id вещи)");
    EXPECT_EQ(items[61].label, "Ресурс 1");
    EXPECT_EQ(items[77].source, "std.DROP_CHANCE");
    EXPECT_EQ(items[12].label, "Вес");

    tavri::test::TempDir langRoot;
    // An ofstream does not create missing folders, so this has to come first.
    fs::create_directories(languageFolder(langRoot.path()));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // reload reads it.
    std::ofstream(languageFolder(langRoot.path()) / "en.lang") << "entity.Item.Weight=Weight\n";
    reloadLanguages(langRoot.path());
    setUiLanguage(1);
    EXPECT_EQ(itemFieldCatalog()[12].label, "Weight");
    // Puts the default labels back before langRoot is deleted; the catalogue is fetched anew after
    // each reload.
    reloadLanguages(noLanguages.path());
    setUiLanguage(0);
    EXPECT_EQ(itemFieldCatalog()[12].label, "Вес");
}

}  // namespace
