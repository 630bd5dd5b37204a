/*
 * Checks the catalogue of map image groups: reading it from the groups and tabs files, stepping
 * its animations with the clock, and telling which images are trees. The catalogue is shared by
 * the whole process, and the query functions take no catalogue argument, so a test loads its own
 * files before it asks. After a load, the first advanceTileAnimations call starts the clock, and
 * later calls turn the elapsed time into ticks of 171 ms. A group moves one frame when the tick
 * counter is a multiple of its divisor.
 */
#include "world/map_art.hpp"
#include "world/map_file.hpp"

#include "base/settings.hpp"
#include "demo/demo_util.hpp"
#include "support/demo_root.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Puts the file in tga/mapimg under the root, where the loader looks. A failed ASSERT in a helper
// leaves the helper but not the calling test, which then goes on and fails at its load.
void writeText(const fs::path& root, const char* name, const std::string& text) {
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoFile(root / "tga" / "mapimg" / name, text, error)) << error;
}

TEST(MapArt, DemoGroupsAnimateAndNameTrees) {
    auto root = tavri::test::makeDemoRoot();
    std::vector<std::string> log;
    setMapArtLogWriter([&](const std::string& line) { log.push_back(line); });
    ASSERT_TRUE(loadGroupsCatalog(root->path()));
    // The writer refers to the local log vector, so it is removed before that vector goes out of
    // scope; a later load would otherwise write through a dead reference.
    setMapArtLogWriter(nullptr);
    EXPECT_EQ(mapArtCatalog().groups.size(), 13u);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "[load] tabs4names=1 treeTabImgs=10 treeCrownImgs=10 treeL1sway=5 treeL1shadowMix=2");
    EXPECT_TRUE(isTreeImage(2, 7));
    EXPECT_TRUE(isTreeImage(2, 13));  // the pine group is named by tab 4
    EXPECT_TRUE(isTreeImage(1, 13));
    EXPECT_FALSE(isTreeImage(1, 7));  // oak has a label: no sway
    EXPECT_TRUE(isTreeShadowMixImage(7));
    EXPECT_FALSE(isTreeShadowMixImage(8));

    // Water: frames 2..5, one frame every second tick.
    resetSettingsToDefaults();
    // A group animates through its first image: 2 stands for the whole water group, while 3, a
    // later frame, does not count as animated and maps to itself.
    EXPECT_TRUE(isAnimatedTileImage(2));
    EXPECT_FALSE(isAnimatedTileImage(3));
    EXPECT_FALSE(advanceTileAnimations(10000, nullptr));  // starts the clock
    std::vector<KivaMapArtFrameChange> changes;
    EXPECT_TRUE(advanceTileAnimations(11000, &changes));  // four ticks of 171 ms, not five
    EXPECT_EQ(mapArtCatalog().tickCounter, 4);
    // Four ticks at one frame every second tick move two frames: 2 + 2 = 4.
    EXPECT_EQ(animatedTileFrameImage(2), 4);
    EXPECT_EQ(animatedTileFrameImage(3), 3);
    // Two frame steps in one call are reported as one change. Its frame is the offset inside the
    // group, 2, and not the image number 4.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].name, "Water");
    EXPECT_EQ(changes[0].frame, 2);
    // The clock moves by the ticks taken, to 10684, and not to the time passed in. The 316 ms left
    // over are enough for one more tick when the next call passes the same time.
    EXPECT_EQ(mapArtCatalog().lastTickMs, 10000u + 4 * 171);
    EXPECT_FALSE(advanceTileAnimations(11000, nullptr));  // the rest is caught up: tick 5 moves no water
    EXPECT_EQ(mapArtCatalog().tickCounter, 5);

    fs::remove(root->path() / "maps" / "50.map.full");  // no picture: no graphics context needed
    KivaMap map;
    ASSERT_TRUE(loadMap(root->path(), 50, map));
    KivaMapImageHit hit;
    ASSERT_TRUE(findMapImageInView(map, 0, 0, map.width, map.height, {13}, &hit));
    EXPECT_EQ(hit.layer, 2);
    // A cell stores the image number plus one, so image 13 is found as 14.
    EXPECT_EQ(mapLayerCell(map, 2, hit.x, hit.y), 14);
    EXPECT_FALSE(findMapImageInView(map, 0, 0, 10, 10, {13}, nullptr));
    EXPECT_FALSE(findMapImageInView(map, 0, 0, 200, 200, {}, nullptr));
}

TEST(MapArt, GroupRecordsAndAnimationLines) {
    tavri::test::TempDir root;
    // The name is in lower case here and in upper case in the tests below; the loader must find
    // both.
    writeText(root.path(), "groups.dat",
              "\n; comment\nGroups: 6\n"
              "Water\nyesanim:2\n100\n103\n"
              "Back\nstatic\n9\n4\n"
              ";skipped\nPlain\nyesanim\n20\n21\n"
              "Letter\nyesanimx\n30\n30\n"
              "Caps\nYESANIM 3\n40\n42\n"
              "Broken\nstatic\nten\n"
              "Late\nstatic\n50\n50\n");
    ASSERT_TRUE(loadGroupsCatalog(root.path()));
    const auto& g = mapArtCatalog().groups;
    // Water, Back, Plain, Letter, Caps and Broken use up the six promised records, which leaves
    // five good ones.
    ASSERT_EQ(g.size(), 5u);  // Broken is dropped; Late is past the count
    EXPECT_TRUE(g[0].animated);
    EXPECT_EQ(g[0].frameDivisor, 2);
    // The bounds were written as 9 and then 4; they are stored in ascending order.
    EXPECT_EQ(g[1].first, 4);
    EXPECT_EQ(g[1].last, 9);
    // Without a number the divisor is 1. The keyword is matched as a prefix and without regard to
    // case: "yesanimx" still animates, and "YESANIM 3" takes its 3 after a blank just as
    // "yesanim:2" does after a colon.
    EXPECT_EQ(g[2].frameDivisor, 1);
    EXPECT_EQ(g[3].frameDivisor, 1);
    EXPECT_TRUE(g[3].animated);
    EXPECT_EQ(g[4].frameDivisor, 3);
    EXPECT_FALSE(isTreeImage(2, 100));

    resetSettingsToDefaults();
    advanceTileAnimations(1, nullptr);
    std::vector<int> seen;
    // Each pass adds exactly one tick. With divisor 2 the frame moves on ticks 2, 4, 6 and 8, and
    // the last of these goes from 103 back to 100.
    for (int i = 1; i <= 8; ++i) {
        advanceTileAnimations(1 + 171ull * i, nullptr);
        seen.push_back(animatedTileFrameImage(100));
    }
    EXPECT_EQ(seen, (std::vector<int>{100, 101, 101, 102, 102, 103, 103, 100}));
    EXPECT_EQ(animatedTileFrameImage(101), 101);
    EXPECT_EQ(animatedTileFrameImage(-1), -1);
}

TEST(MapArt, BadCountLines) {
    // The count must be a positive number after a colon: these texts have no colon, no number, a
    // zero, or no count line at all. Each of them must leave the catalogue empty.
    for (const char* text : {"Groups 3\nA\nstatic\n1\n1\n", "Groups: x\n", "Groups: 0\n", "", "; only\n"}) {
        SCOPED_TRACE(text);
        tavri::test::TempDir root;
        writeText(root.path(), "GROUPS.DAT", text);
        EXPECT_FALSE(loadGroupsCatalog(root.path()));
        EXPECT_TRUE(mapArtCatalog().groups.empty());
    }
    tavri::test::TempDir none;
    EXPECT_FALSE(loadGroupsCatalog(none.path()));
}

TEST(MapArt, TreeGroupsLabelsAndTabs) {
    tavri::test::TempDir root;
    writeText(root.path(), "GROUPS.DAT",
              "Groups: 4\n"
              "Tree oak\ngroup 120,0,8,1:121,0,4,1\nstatic\n120\n121\n"
              "  \"Bush\"  \nstatic\n130\n131\n"
              "snow tree\nstatic\n140\n140\n"
              "Rock\ngroup 150,0,9,1\nstatic\n150\n150\n");
    // "Bush" is quoted here, and in GROUPS.DAT it also has blanks around it; both are stripped, or
    // the two names would not match. The line after a "Tab" line is a title and not a group name.
    writeText(root.path(), "TABS.DAT", "Tab 1\nx\nRock\nTab 40\ntitle\n; note\n\"Bush\"\n");
    ASSERT_TRUE(loadGroupsCatalog(root.path()));
    EXPECT_TRUE(isTreeImage(2, 120));
    EXPECT_TRUE(isTreeImage(2, 121));
    // A tree group with a label line counts for kind 2 but not for kind 1; one without a label
    // counts for both.
    EXPECT_FALSE(isTreeImage(1, 120));
    EXPECT_TRUE(isTreeShadowMixImage(120));
    EXPECT_FALSE(isTreeShadowMixImage(121));
    EXPECT_TRUE(isTreeImage(1, 130));   // by tab 4 name (tab 40 counts), no label
    EXPECT_TRUE(isTreeImage(1, 140));   // prefix test ignores case
    EXPECT_FALSE(isTreeImage(2, 150));  // Rock is in tab 1 only: its label is not read
    EXPECT_FALSE(isTreeShadowMixImage(150));
    EXPECT_FALSE(isTreeImage(3, 120));
    EXPECT_FALSE(isTreeImage(1, -1));
    // The five images are 120, 121, 130, 131 and 140. Rock's 150 is left out.
    EXPECT_EQ(treeCrownImageCount(), 5u);
    EXPECT_EQ(treeTabImageCount(), 5u);
    EXPECT_EQ(loadTabsCatalog(root.path()), (std::set<std::string>{"Bush"}));
}

TEST(MapArt, TreeGroupPastTheLastMapImageIsSkippedAndSaysSo) {
    struct Case {
        std::string text;
        bool skipped;
        std::size_t crownImages;
    };
    std::string overlapping = "count:3000\n";
    // Adding each group's images one by one would take 3000 x 65535 = 196,605,000 insertions for a
    // result of 65535 images.
    for (int i = 0; i < 3000; ++i) overlapping += "Tree " + std::to_string(i) + "\nstatic\n0\n65534\n";
    // The last usable image is 65534. A group that ends at 65535 is skipped whole, while
    // 65530..65534 is kept and gives 5 images. Negative images are passed over, so a range from
    // the lowest int up to 1 gives just images 0 and 1.
    const Case cases[] = {
        {"count:1\nTree big\nstatic\n0\n2147483647\n", true, 0},  // 37 bytes that once ran out of memory
        {"count:2\nTree big\nstatic\n65535\n65535\nTree oak\nstatic\n5\n6\n", true, 2},
        {"count:1\nTree edge\nstatic\n65530\n65534\n", false, 5},
        {"count:1\nTree low\nstatic\n-2147483648\n1\n", false, 2},  // from the lowest first image, quickly
        {overlapping, false, 65535},  // every image is put in the sets once, not once per group
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        tavri::test::TempDir root;
        writeText(root.path(), "GROUPS.DAT", c.text);
        testing::internal::CaptureStderr();
        // A skipped tree group does not fail the load, even when it is the only group in the file.
        EXPECT_TRUE(loadGroupsCatalog(root.path()));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("Tree big") != std::string::npos && err.find("skipped") != std::string::npos, c.skipped)
            << err;
        EXPECT_EQ(treeCrownImageCount(), c.crownImages);
        EXPECT_EQ(treeTabImageCount(), c.crownImages);
        EXPECT_FALSE(isTreeImage(2, 65535));
    }
}

TEST(MapArt, TickCounterWrapsAndDivisorThree) {
    tavri::test::TempDir root;
    writeText(root.path(), "GROUPS.DAT", "n: 1\nSlow\nyesanim 3\n0\n9\n");
    ASSERT_TRUE(loadGroupsCatalog(root.path()));
    resetSettingsToDefaults();
    advanceTileAnimations(1, nullptr);
    // Step the counter to just below the wrap.
    std::uint64_t t = 1;
    while (mapArtCatalog().tickCounter < 999999) {
        // One call takes at most four ticks, so the time must not run further ahead than that. The
        // smaller last step lands exactly on 999999 (4 x 249999 + 3), with no time left over to
        // disturb the two single ticks below.
        t += 171 * std::min(4, 999999 - mapArtCatalog().tickCounter);
        advanceTileAnimations(t, nullptr);
    }
    // From 0 up to 999999 there are 333333 multiples of 3 after the start, so the ten-frame group
    // stands at frame 3 here.
    const int before = animatedTileFrameImage(0);
    advanceTileAnimations(t + 171, nullptr);  // 1000000: not a multiple of 3
    EXPECT_EQ(mapArtCatalog().tickCounter, 1000000);
    EXPECT_EQ(animatedTileFrameImage(0), before);
    // The counter runs from 0 to 1000000 inclusive. The wrap therefore brings a move two ticks
    // after the one at 999999, instead of the usual three.
    advanceTileAnimations(t + 2 * 171, nullptr);  // wraps to 0, which is a multiple of 3
    EXPECT_EQ(mapArtCatalog().tickCounter, 0);
    EXPECT_EQ(animatedTileFrameImage(0), (before + 1) % 10);
}

}  // namespace
