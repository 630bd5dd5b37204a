/*
 * Checks how a texture store finds, caches and refuses pictures under a data root. The tests build
 * that root themselves, either the whole demo root or a temporary one with a few files, then call
 * initTextureStore, which ties the store to it and reads the size table of the map images. Later
 * calls load a picture on demand and return a pointer, or null when it cannot be had; figure
 * sheets need their own load call before the lookup. Because of the caching, a test that changes
 * files on disk also needs a new store, a new init, a cleared cache or a new key.
 */
#include "world/texture_store.hpp"

#include "base/settings.hpp"
#include "demo/demo_util.hpp"
#include "support/demo_root.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;

TEST(TextureStore, FigureSheetsOfTheDemoRoot) {
    auto root = tavri::test::makeDemoRoot();
    KivaTextureStore store;
    initTextureStore(store, root->path());
    // Six figures, 0 to 5, with nine sheets each: 8 is the last sheet, and 9, -1 or figure 6 give
    // null.
    for (int f = 0; f < 6; ++f) EXPECT_TRUE(loadPlayerFigureSheets(store, f)) << f;
    const sf::Texture* sheet = figureSheetTextureByKey(store, 1, 8);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getSize(), sf::Vector2u(480, 480));
    EXPECT_EQ(figureSheetTextureByKey(store, 1, 9), nullptr);
    EXPECT_EQ(figureSheetTextureByKey(store, 1, -1), nullptr);
    EXPECT_EQ(figureSheetTextureByKey(store, 6, 0), nullptr);

    // Player figure 0 and monster figure 0 are two entries.
    const KivaFigureDescriptor monster{1, 0, 4};
    // A lookup does not load, so this is null until loadFigureSheets has run.
    EXPECT_EQ(figureSheetTexture(store, monster, 0), nullptr);
    ASSERT_TRUE(loadFigureSheets(store, monster));
    const sf::Texture* m0 = figureSheetTexture(store, monster, 0);
    ASSERT_NE(m0, nullptr);
    EXPECT_NE(m0, figureSheetTextureByKey(store, 0, 0));
    // The key carries the descriptor's first value above the low 16 bits: {1, 0, 4} becomes 1 *
    // 65536 + 0, while player figure 0 has key 0.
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
    // One missing sheet discards the figure as a whole; the eight that do exist are not offered
    // either.
    for (int s = 0; s < 9; ++s) EXPECT_EQ(figureSheetTextureByKey(store, 3, s), nullptr);
    // Sheet count 0 loads sheet 0 only, 12 loads all nine.
    EXPECT_TRUE(loadFigureSheets(store, KivaFigureDescriptor{0, 3, 0}));
    EXPECT_TRUE(loadFigureSheets(store, KivaFigureDescriptor{0, 4, 12}));
    EXPECT_EQ(figureSheetTextureByKey(store, 4, 8)->getSize().x, 480u);
}

}  // namespace

namespace {

void savePng(const fs::path& path, unsigned w, unsigned h, sf::Color color) {
    fs::create_directories(path.parent_path());
    sf::Image img;
    img.create(w, h, color);
    ASSERT_TRUE(img.saveToFile(path.string()));
}

// Writes the size table as a flat run of 16-bit values, width then height, so entry n sits at
// values 2n and 2n + 1.
void writeSizes(const fs::path& root, const std::vector<int>& values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values) tavri::demo::putU16(bytes, static_cast<std::uint16_t>(v));
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoFile(root / "tga" / "mapimg" / "sz_img.tvr", bytes, error));
}

TEST(TextureStore, MapImageSizes) {
    tavri::test::TempDir root;
    // entries 0..7; entry 7 is (40, 60); entry 8 (40, 80); entry 9 (0, 30)
    writeSizes(root.path(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 60, 40, 80, 0, 30, 40, 0, 99});
    KivaTextureStore store;
    initTextureStore(store, root.path());
    // 23 values are 46 bytes; 11 entries of 4 bytes use 44 and the last value is left without a
    // partner.
    EXPECT_EQ(mapImageCount(store), 11);  // the trailing odd bytes are dropped
    // The largest side in the table is 80, which makes 4 units of 20.
    EXPECT_EQ(store.largestMapImageExtent, 4);
    EXPECT_EQ(mapImageSize(store, 7), sf::Vector2i(40, 60));
    // Entry 10 is (40, 0); a zero side counts as no size, so it gets the same 20 by 20 as a number
    // outside the table.
    EXPECT_EQ(mapImageSize(store, 10), sf::Vector2i(20, 20));
    EXPECT_EQ(mapImageSize(store, -1), sf::Vector2i(20, 20));
    EXPECT_EQ(mapImageSize(store, 11), sf::Vector2i(20, 20));
    savePng(root.path() / "tga" / "mapimg" / "8.bmp000.png", 64, 64, sf::Color::Red);
    savePng(root.path() / "tga" / "mapimg" / "9.BMP000.png", 64, 64, sf::Color::Red);
    ASSERT_NE(mapImageTexture(store, 8), nullptr);
    ASSERT_NE(mapImageTexture(store, 9), nullptr);
    // With the picture loaded, each side is limited by it: 40 stays, 80 becomes 64. Entry 9 has a
    // zero width, so the picture's own size is used.
    EXPECT_EQ(mapImageSize(store, 8), sf::Vector2i(40, 64));
    EXPECT_EQ(mapImageSize(store, 9), sf::Vector2i(64, 64));
    EXPECT_EQ(mapImageTexture(store, 3), nullptr);
    EXPECT_EQ(mapImageTexture(store, 8), mapImageTexture(store, 8));

    KivaTextureStore empty;
    tavri::test::TempDir none;
    initTextureStore(empty, none.path());
    EXPECT_EQ(mapImageCount(empty), 0);
    EXPECT_EQ(empty.largestMapImageExtent, 1);
}

TEST(TextureStore, MapImageTableStopsAtWhatAMapCanName) {
    struct Case {
        std::uintmax_t bytes;  // grown sparse: nothing is written
        int count;
        bool reported;
    };
    // At 4 bytes an entry the first file holds exactly 65535 and passes in silence; one entry more
    // is cut to the same count and reported.
    const Case cases[] = {
        {4 * 65535, 65535, false},
        {4 * 65536, 65535, true},
        {100'000'000'000, 65535, true},  // its count once kept the preload, and Play, waiting
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        tavri::test::TempDir root;
        writeSizes(root.path(), {40, 60});
        // Growing the file leaves the first entry as written and fills the rest with zeros, so the
        // largest side stays 60 and the extent 60 / 20 = 3.
        fs::resize_file(root.path() / "tga" / "mapimg" / "sz_img.tvr", c.bytes);
        KivaTextureStore store;
        testing::internal::CaptureStderr();
        initTextureStore(store, root.path());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(mapImageCount(store), c.count);
        EXPECT_EQ(err.find("more than 65535 map images") != std::string::npos, c.reported) << err;
        EXPECT_EQ(mapImageSize(store, 0), sf::Vector2i(40, 60));
        EXPECT_EQ(store.largestMapImageExtent, 3);
    }
}

TEST(TextureStore, ItemSpritesFoldersAndCleanupKey) {
    tavri::test::TempDir root;
    savePng(root.path() / "items" / "5.bmp000.png", 4, 4, sf::Color(0, 200, 0, 255));
    KivaTextureStore store;
    initTextureStore(store, root.path());
    resetSettingsToDefaults();
    const sf::Texture* t = itemTexture(store, 5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getSize().x, 4u);
    EXPECT_EQ(t->copyToImage().getPixel(0, 0).a, 255);

    // Both spellings in tga/items: the upper-case one, and tga/items wins.
    savePng(root.path() / "tga" / "items" / "5.BMP000.png", 6, 6, sf::Color::White);
    savePng(root.path() / "tga" / "items" / "5.bmp000.png", 8, 8, sf::Color::White);
    EXPECT_EQ(itemTexture(store, 5)->getSize().x, 4u);  // still cached
    setItemGraphicSmooth(false);
    EXPECT_EQ(itemTexture(store, 5)->getSize().x, 4u);  // smoothing is not part of the key
    clearItemTextureCache(store);
    EXPECT_EQ(itemTexture(store, 5)->getSize().x, 6u);
    // Removing the file alone changes nothing for the cached entry; the new spill value makes the
    // store look again and find the 8 wide one.
    fs::remove(root.path() / "tga" / "items" / "5.BMP000.png");
    setItemGreenSpill(1);  // a new key reloads from disk
    EXPECT_EQ(itemTexture(store, 5)->getSize().x, 8u);
    EXPECT_EQ(itemTexture(store, 6), nullptr);
    // Settings are shared by the process, so the changed smoothing and spill must not reach later
    // tests.
    resetSettingsToDefaults();
}

TEST(TextureStore, PathTexturesAndAlpha) {
    tavri::test::TempDir root;
    sf::Image img;
    img.create(4, 2, sf::Color(255, 0, 0, 0));
    // One opaque pixel at (1, 1), all else transparent; x = 4 is already past the 4 wide picture
    // and reads as 0.
    img.setPixel(1, 1, sf::Color(255, 0, 0, 255));
    fs::create_directories(root.path() / "tga" / "menuimg");
    ASSERT_TRUE(img.saveToFile((root.path() / "tga" / "menuimg" / "b.png").string()));
    // This file really exists, so the null results below come from refusing the path and not from
    // a missing file. It lies outside the temporary root and is removed by hand at the end.
    savePng(root.path().parent_path() / "outside_data_root.png", 2, 2, sf::Color::White);
    KivaTextureStore store;
    initTextureStore(store, root.path());
    const std::string p = "tga/menuimg/b.png";
    EXPECT_EQ(textureAlphaAt(store, p, 1, 1), 255);
    EXPECT_EQ(textureAlphaAt(store, p, 0, 0), 0);
    EXPECT_EQ(textureAlphaAt(store, p, 4, 0), 0);
    EXPECT_EQ(textureAlphaAt(store, p, -1, 0), 0);
    EXPECT_EQ(textureAlphaAt(store, "missing.png", 0, 0), 0);
    EXPECT_NE(textureForPath(store, "tga/./menuimg/b.png"), textureForPath(store, p));  // two spellings, two entries
    EXPECT_EQ(textureForPath(store, "../outside_data_root.png"), nullptr);
    EXPECT_EQ(textureForPath(store, "tga/../../outside_data_root.png"), nullptr);
    EXPECT_EQ(textureForPath(store, (root.path().parent_path() / "outside_data_root.png").string()), nullptr);
    fs::remove(root.path().parent_path() / "outside_data_root.png");
}

TEST(TextureStore, CausticsAndMagicImagesOfTheDemoRoot) {
    auto root = tavri::test::makeDemoRoot();
    KivaTextureStore store;
    initTextureStore(store, root->path());
    EXPECT_TRUE(loadWaterCaustics(store));
    EXPECT_NE(waterCausticTexture(store, 31), nullptr);
    EXPECT_EQ(waterCausticTexture(store, 32), nullptr);
    EXPECT_NE(magicImageTexture(store, 15), nullptr);
    EXPECT_EQ(magicImageTexture(store, 16), nullptr);
    EXPECT_EQ(magicImageTexture(store, -1), nullptr);
    EXPECT_EQ(mapImageCount(store), 48);
    EXPECT_NE(mapImageTexture(store, 13), nullptr);
    EXPECT_EQ(mapImageSize(store, 7), sf::Vector2i(60, 80));
    EXPECT_NE(itemTexture(store, 1), nullptr);
    for (const char* c : {"Pickup", "Gomap", "Talk", "Use", "See", "Attack"})
        EXPECT_NE(textureForPath(store, std::string("tga/menuimg/") + c + "_CURS.tga"), nullptr) << c;

    fs::remove(root->path() / "tga" / "water" / "caust5.png");
    fs::remove(root->path() / "tga" / "magicimages" / "3.png");
    KivaTextureStore partial;
    initTextureStore(partial, root->path());
    // One missing picture fails the whole set: caust0.png is there, yet texture 0 is null, and
    // magic image 0 is lost with 3.png in the same way.
    EXPECT_FALSE(loadWaterCaustics(partial));
    EXPECT_EQ(waterCausticTexture(partial, 0), nullptr);
    EXPECT_FALSE(loadWaterCaustics(partial));
    EXPECT_EQ(magicImageTexture(partial, 0), nullptr);
}

}  // namespace

namespace {

// Builds just the start of a PNG, with width and height stored highest byte first (480 becomes 0,
// 0, 1, 224). No pixel data follows, so a size can be read from it but no picture.
std::string pngHeaderOf(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
    for (int i = 0; i < 9; ++i) b.push_back(i == 0 ? 8 : i == 1 ? 6 : 0);
    return std::string(b.begin(), b.end());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoFile(path, bytes, error)) << error;
}

TEST(TextureStore, PicturesLargerThanTheLargestTextureAreRefusedFromTheirHeader) {
    tavri::test::TempDir root;
    // The limit depends on the graphics driver, so the sizes are built from it. side + 1 is the
    // first that is too large; side * 2 by 1 shows that one long side is enough.
    const unsigned side = sf::Texture::getMaximumSize();
    const std::string huge = pngHeaderOf(side + 1, side + 1);
    const std::string wide = pngHeaderOf(side * 2, 1);
    writeBytes(root.path() / "tga" / "mapimg" / "3.BMP000.png", huge);
    writeBytes(root.path() / "tga" / "items" / "4.BMP000.png", wide);
    writeBytes(root.path() / "tga" / "menuimg" / "big.png", huge);
    writeBytes(root.path() / "tga" / "magicimages" / "0.png", huge);
    writeBytes(root.path() / "tga" / "water" / "caust0.png", huge);
    KivaTextureStore store;
    initTextureStore(store, root.path());
    struct Case {
        const char* name;
        // Kept as a function so that the load runs inside the stderr capture below.
        std::function<bool()> loads;
    };
    const Case cases[] = {
        {"map image", [&] { return mapImageTexture(store, 3) != nullptr; }},
        {"item sprite", [&] { return itemTexture(store, 4) != nullptr; }},
        {"interface art", [&] { return textureForPath(store, "tga/menuimg/big.png") != nullptr; }},
        {"magic image",
         [&] { return magicImageTexture(store, 0) != nullptr || store.magicImages[0].getSize().x != 0; }},
        {"water caustic", [&] { return loadWaterCaustics(store) || store.waterCaustics[0].getSize().x != 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.loads());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("larger than the largest texture"), std::string::npos) << err;
    }
    // A picture of the largest side's size still loads.
    sf::Image fits;
    fits.create(side, 1, sf::Color::White);
    ASSERT_TRUE(fits.saveToFile((root.path() / "tga" / "mapimg" / "5.BMP000.png").string()));
    const sf::Texture* texture = mapImageTexture(store, 5);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getSize(), sf::Vector2u(side, 1));
}

TEST(TextureStore, MapImageFilesAreListedOnceByNumber) {
    tavri::test::TempDir root;
    const fs::path dir = root.path() / "tga" / "mapimg";
    for (const char* name :
         {"5.BMP000.png", "6.bmp000.png", "65534.BMP000.png", "0.BMP000.png", "07.BMP000.png", "65535.BMP000.png",
          "8.BMP000.png.bak", "x.BMP000.png", "9.BMP000.PNG", "-1.BMP000.png", "123456.BMP000.png"})
        writeBytes(dir / name, "x");
    fs::create_directories(dir / "10.BMP000.png");
    KivaTextureStore store;
    initTextureStore(store, root.path());
    // Eleven files are written but four count, in rising order. The rest fail on a leading zero, a
    // number above 65534, a sign, another ending or no number; the folder named like a picture is
    // left out too.
    EXPECT_EQ(mapImageFileNumbers(store), (std::vector<int>{0, 5, 6, 65534}));
    writeBytes(dir / "7.BMP000.png", "x");
    EXPECT_EQ(mapImageFileNumbers(store).size(), 4u);  // listed once
    const auto [from, to] = mapImageFilesIn(store, 1, 2147483647);
    EXPECT_EQ(std::vector<int>(from, to), (std::vector<int>{5, 6, 65534}));
    // A range below zero matches nothing and gives two equal iterators.
    const auto [none, end] = mapImageFilesIn(store, -2147483648LL, -1);
    EXPECT_EQ(none, end);
    initTextureStore(store, root.path());
    EXPECT_EQ(mapImageFileNumbers(store), (std::vector<int>{0, 5, 6, 7, 65534}));
}

}  // namespace
