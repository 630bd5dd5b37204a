#include "world/figure_sheet_preload.hpp"
#include "world/texture_store.hpp"

#include "support/demo_root.hpp"
#include "support/figure_sheets.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Sleep.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Places what the thread has read, a figure a call as the frame loop does,
// until every figure named is in the store. The bound only ends a test
// whose thread never delivers: a sanitizer build on a loaded machine reads
// the sheets many times slower than a plain one.
bool placeUntilLoaded(KivaTextureStore& store, const std::vector<int>& figures) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until) {
        (void)placePreloadedFigureSheet(store);
        bool all = true;
        for (int f : figures) all = all && figureSheetTextureByKey(store, static_cast<std::uint32_t>(f), 0);
        if (all) return true;
        sf::sleep(sf::milliseconds(2));
    }
    return false;
}

TEST(FigureSheetPreload, SheetsReadOnTheThreadMatchSheetsReadDirectly) {
    auto root = tavri::test::makeDemoRoot();
    KivaTextureStore direct;
    initTextureStore(direct, root->path());
    for (int f = 0; f <= 5; ++f) ASSERT_TRUE(loadPlayerFigureSheets(direct, f)) << f;

    KivaTextureStore store;
    initTextureStore(store, root->path());
    ASSERT_TRUE(loadPlayerFigureSheets(store, 1));
    preloadPlayerFigureSheets(store, {0, 2, 3, 4, 5});
    // The last in the queue is asked for at once: read by the asker, or
    // taken from the thread, the same either way.
    ASSERT_TRUE(loadPlayerFigureSheets(store, 5));
    ASSERT_TRUE(placeUntilLoaded(store, {0, 2, 3, 4}));
    for (int f = 0; f <= 5; ++f) EXPECT_TRUE(tavri::test::sameFigureSheets(direct, store, f)) << f;
}

TEST(FigureSheetPreload, AFigureWithAMissingSheetStaysOutWhicheverWayItIsAskedFor) {
    auto root = tavri::test::makeDemoRoot();
    const fs::path folder = root->path() / "tga" / "figures" / "figures_complete";
    fs::remove(folder / "3_2.png");
    fs::remove(folder / "4_8.png");
    KivaTextureStore store;
    initTextureStore(store, root->path());
    preloadPlayerFigureSheets(store, {3, 4, 0});
    EXPECT_FALSE(loadPlayerFigureSheets(store, 4));  // asked for
    ASSERT_TRUE(placeUntilLoaded(store, {0}));
    for (int i = 0; i < 10; ++i) (void)placePreloadedFigureSheet(store);  // 3 reaches the store's frames
    for (int f : {3, 4})
        for (int s = 0; s < kPlayerFigureSheetCount; ++s)
            EXPECT_EQ(figureSheetTextureByKey(store, static_cast<std::uint32_t>(f), s), nullptr) << f << "/" << s;
    EXPECT_FALSE(loadPlayerFigureSheets(store, 3));
    // The sheets of a figure read by the thread are whole or absent.
    const KivaFigureSheetPictures missing =
        readFigureSheetPictures(KivaFigureSheetJob{3, folder, 3, kPlayerFigureSheetCount});
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.images.empty());
}

// A figure read before it is needed is not on the card yet; placing sheets
// for that figure alone leaves the thread's other figures where they are,
// and the figure ends up as it would have been loaded at once. Asked for
// half placed, the rest goes on at once.
TEST(FigureSheetPreload, AFigureReadAheadGoesOnTheCardWhenPlacedOrAskedFor) {
    auto root = tavri::test::makeDemoRoot();
    KivaTextureStore direct;
    initTextureStore(direct, root->path());
    for (int f : {1, 3}) ASSERT_TRUE(loadPlayerFigureSheets(direct, f)) << f;

    for (const bool askHalfway : {false, true}) {
        KivaTextureStore store;
        initTextureStore(store, root->path());
        ASSERT_TRUE(readPlayerFigureSheets(store, 1));
        EXPECT_EQ(figureSheetTextureByKey(store, 1, 0), nullptr);
        preloadPlayerFigureSheets(store, {3});
        ASSERT_TRUE(loadPlayerFigureSheets(store, 3));  // the thread's figure, asked for: whole at once
        int placed = 0;
        while (placed < (askHalfway ? 4 : kPlayerFigureSheetCount) && placePreloadedFigureSheet(store, 1)) ++placed;
        EXPECT_EQ(placed, askHalfway ? 4 : kPlayerFigureSheetCount);
        if (askHalfway) {
            EXPECT_EQ(figureSheetTextureByKey(store, 1, 0), nullptr);  // a figure is whole or absent
            ASSERT_TRUE(loadPlayerFigureSheets(store, 1));
        }
        EXPECT_FALSE(placePreloadedFigureSheet(store, 1)) << "nothing left of figure 1";
        EXPECT_TRUE(readPlayerFigureSheets(store, 1));
        EXPECT_TRUE(tavri::test::sameFigureSheets(direct, store, 1)) << askHalfway;
        EXPECT_TRUE(tavri::test::sameFigureSheets(direct, store, 3)) << askHalfway;
    }
}

TEST(FigureSheetPreload, AFigureWithABadSheetIsNotReadAheadAndStaysOut) {
    auto root = tavri::test::makeDemoRoot();
    const fs::path folder = root->path() / "tga" / "figures" / "figures_complete";
    fs::remove(folder / "1_7.png");
    KivaTextureStore store;
    initTextureStore(store, root->path());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(readPlayerFigureSheets(store, 1));
    (void)testing::internal::GetCapturedStderr();
    EXPECT_FALSE(placePreloadedFigureSheet(store, 1));
    EXPECT_FALSE(placePreloadedFigureSheet(store));
    EXPECT_FALSE(loadPlayerFigureSheets(store, 1));
    EXPECT_FALSE(readPlayerFigureSheets(store, 1));
    EXPECT_EQ(figureSheetTextureByKey(store, 1, 0), nullptr);
}

// Sheets read before the graphics context tells the largest texture side
// come out as sheets read directly, and the thread takes later figures
// after it has run out; told a smaller side, the same pictures are refused
// by it with their line.
TEST(FigureSheetPreload, SheetsReadAheadOfTheLargestSideAreMeasuredOnceItIsTold) {
    auto root = tavri::test::makeDemoRoot();
    KivaTextureStore direct;
    initTextureStore(direct, root->path());
    for (int f : {1, 3}) ASSERT_TRUE(loadPlayerFigureSheets(direct, f)) << f;

    auto reader = readPlayerFigureSheetsAhead(root->path(), 1);
    KivaTextureStore store;
    initTextureStore(store, root->path());
    takeFigureSheetReader(store, std::move(reader));
    ASSERT_TRUE(readPlayerFigureSheets(store, 1));
    preloadPlayerFigureSheets(store, {3});
    ASSERT_TRUE(placeUntilLoaded(store, {1, 3}));
    for (int f : {1, 3}) EXPECT_TRUE(tavri::test::sameFigureSheets(direct, store, f)) << f;

    const fs::path folder = root->path() / "tga" / "figures" / "figures_complete";
    KivaFigureSheetJob job{2, folder, 2, kPlayerFigureSheetCount};
    job.ahead = true;
    for (const unsigned side : {0u, 100u}) {
        SCOPED_TRACE(side);
        KivaFigureSheetPreload preload;
        testing::internal::CaptureStderr();
        startFigureSheetPreload(preload, {job});
        KivaFigureSheetPictures pictures;
        if (side) {
            // Left to the thread: the asker would read a figure not yet begun itself.
            tellLargestTextureSide(preload, side);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            while (!takeAnyReadFigureSheets(preload, pictures, 2) && std::chrono::steady_clock::now() < until)
                sf::sleep(sf::milliseconds(2));
        } else {
            pictures = takeFigureSheetPictures(preload, job);  // the asker tells the card's own side
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(pictures.ok, side == 0);
        EXPECT_EQ(pictures.images.size(), side == 0 ? std::size_t(kPlayerFigureSheetCount) : 0u);
        EXPECT_EQ(err.find("larger than the largest texture (100)") != std::string::npos, side == 100) << err;
    }
}

// A thread reading ahead still waits for the side when its store closes.
TEST(FigureSheetPreload, AReaderLeftWaitingForTheSideClosesQuietly) {
    auto root = tavri::test::makeDemoRoot();
    testing::internal::CaptureStderr();
    for (int round = 0; round < 3; ++round) (void)readPlayerFigureSheetsAhead(root->path(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(FigureSheetPreload, AStoreLeftWhileTheThreadReadsClosesCleanly) {
    auto root = tavri::test::makeDemoRoot();
    for (int round = 0; round < 3; ++round) {
        KivaTextureStore store;
        initTextureStore(store, root->path());
        preloadPlayerFigureSheets(store, {0, 1, 2, 3, 4, 5});
    }
    SUCCEED();
}

}  // namespace
