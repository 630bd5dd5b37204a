#include "world/texture_store.hpp"

#include "demo/demo_util.hpp"
#include "support/demo_root.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(TextureStore, FigureSheetsOfTheDemoRoot) {
    auto root = tavri::test::makeDemoRoot();
    KivaTextureStore store;
    initTextureStore(store, root->path());
    for (int f = 0; f < 6; ++f) EXPECT_TRUE(loadPlayerFigureSheets(store, f)) << f;
    const sf::Texture* sheet = figureSheetTextureByKey(store, 1, 8);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getSize(), sf::Vector2u(480, 480));
    EXPECT_EQ(figureSheetTextureByKey(store, 1, 9), nullptr);
    EXPECT_EQ(figureSheetTextureByKey(store, 1, -1), nullptr);
    EXPECT_EQ(figureSheetTextureByKey(store, 6, 0), nullptr);

    // Player figure 0 and monster figure 0 are two entries.
    const KivaFigureDescriptor monster{1, 0, 4};
    EXPECT_EQ(figureSheetTexture(store, monster, 0), nullptr);
    ASSERT_TRUE(loadFigureSheets(store, monster));
    const sf::Texture* m0 = figureSheetTexture(store, monster, 0);
    ASSERT_NE(m0, nullptr);
    EXPECT_NE(m0, figureSheetTextureByKey(store, 0, 0));
    EXPECT_EQ(m0, figureSheetTextureByKey(store, 65536, 0));
    // A slot above the loaded count is the empty texture, not null.
    const sf::Texture* m5 = figureSheetTexture(store, monster, 5);
    ASSERT_NE(m5, nullptr);
    EXPECT_EQ(m5->getSize().x, 0u);
    EXPECT_FALSE(loadFigureSheets(store, KivaFigureDescriptor{1, 7, 4}));
}

TEST(TextureStore, FigureWithAMissingSheetIsNotCached) {
    auto root = tavri::test::makeDemoRoot();
    const fs::path folder = root->path() / "tga" / "figures" / "figures_complete";
    fs::remove(folder / "3_2.png");
    KivaTextureStore store;
    initTextureStore(store, root->path());
    EXPECT_FALSE(loadPlayerFigureSheets(store, 3));
    for (int s = 0; s < 9; ++s) EXPECT_EQ(figureSheetTextureByKey(store, 3, s), nullptr);
    // Sheet count 0 loads sheet 0 only, 12 loads all nine.
    EXPECT_TRUE(loadFigureSheets(store, KivaFigureDescriptor{0, 3, 0}));
    EXPECT_TRUE(loadFigureSheets(store, KivaFigureDescriptor{0, 4, 12}));
    EXPECT_EQ(figureSheetTextureByKey(store, 4, 8)->getSize().x, 480u);
}

}  // namespace
