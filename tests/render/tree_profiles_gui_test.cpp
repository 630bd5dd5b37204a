// Tree profiles from a small test-made map art folder: labelled groups, the
// four-part tree, pixel-classified shadow pieces and the images left out.
#include "render/tree_wind.hpp"

#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "world/map_art.hpp"
#include "world/texture_store.hpp"
#include "support/temp_dir.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using tavri::test::TempDir;

namespace {

const sf::Color kGrey(100, 100, 100), kBark(120, 70, 30), kLeaf(30, 110, 40);

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Art {
    int w = 0, h = 0;
    sf::Color colour;
    bool file = true;
    int barkFrom = -1, barkTo = -1;  // bark columns over the colour
};

// Map images 0..12 and their groups; the fourth part of the big tree only on request.
void writeArt(const fs::path& root, bool fourthPart) {
    const fs::path dir = root / "tga" / "mapimg";
    fs::create_directories(dir);
    const Art art[] = {
        {20, 20, kLeaf},      {20, 40, kGrey, true, 7, 12},  // 1: trunk mixed with shadow
        {40, 60, kLeaf},      {20, 20, kGrey},               // 3: a grey bottom piece
        {20, 30, kLeaf},      {100, 100, kLeaf},
        {100, 100, kLeaf},    {100, 100, kLeaf},
        {20, 50, kLeaf},      {300, 20, kLeaf},        // 9: too wide for a layout, still a tree
        {0, 0, kLeaf, false}, {20, 20, kLeaf, false},  // 10 size 0, 11 unloadable
        {20, 20, kLeaf},      {100, 100, kLeaf},       // 12 labelled as shadow but all leaves; 13 the fourth part
    };
    std::string sizes;
    for (int n = 0; n < 14; ++n) {
        const Art& a = art[n];
        for (int v : {a.w, a.h}) {
            sizes += static_cast<char>(v & 0xff);
            sizes += static_cast<char>((v >> 8) & 0xff);
        }
        if (!a.file || a.w == 0) continue;
        sf::Image img;
        img.create(static_cast<unsigned>(a.w), static_cast<unsigned>(a.h), a.colour);
        for (int y = 0; y < a.h; ++y)
            for (int x = a.barkFrom; x >= 0 && x <= a.barkTo; ++x)
                img.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), kBark);
        ASSERT_TRUE(img.saveToFile((dir / (std::to_string(n) + ".BMP000.png")).string()));
    }
    std::ofstream(dir / "sz_img.tvr", std::ios::binary) << sizes;
    std::string groups = std::string("Groups: ") + (fourthPart ? "10" : "9") +
                         "\r\nGrass\r\nstatic\r\n0\r\n0\r\n"
                         "Tree big\r\ngroup 1,0,8,1:2,0,0,2:3,1,5,2:4,0,5,2\r\nstatic\r\n1\r\n4\r\n"
                         "NY ELKA1\r\nstatic\r\n5\r\n5\r\n"
                         "  \"NY ELKA2\"  \r\nstatic\r\n6\r\n6\r\n"
                         "NY ELKA3\r\nstatic\r\n7\r\n7\r\n"
                         "NY ELKA5\r\nstatic\r\n8\r\n8\r\n"
                         "Tree wide\r\nstatic\r\n9\r\n9\r\n"
                         "Tree odd\r\nstatic\r\n10\r\n11\r\n"
                         "Tree leaves\r\ngroup 12,0,6,1\r\nstatic\r\n12\r\n12\r\n";
    if (fourthPart) groups += "NY ELKA4\r\nstatic\r\n13\r\n13\r\n";
    std::ofstream(dir / "GROUPS.DAT", std::ios::binary) << groups;
}

class TreeProfilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        setStartupLogPathForTesting(dir.path() / "startup.log");
        trees.log.dataFolderOverride = dir.path();
        trees.log.exeFolderOverride = dir.path();
    }
    void TearDown() override { resetSettingsToDefaults(); }
    void build(bool fourthPart) {
        writeArt(dir.path(), fourthPart);
        ASSERT_TRUE(loadGroupsCatalog(dir.path()));
        initTextureStore(textures, dir.path());
        buildTreeProfileTables(trees.profiles, trees.shaders, trees.log, textures);
    }
    std::string log() { return readAll(dir.path() / "tree_wind.log"); }

    TempDir dir;
    KivaTextureStore textures;
    KivaTreeWind trees;
};

TEST_F(TreeProfilesTest, LabelledPlainAndThreePartTreesWithTheirShadowSets) {
    build(false);
    const KivaTreeProfiles& t = trees.profiles;
    EXPECT_NE(log().find("[profiles] nyElka composite FAILED parts=3"), std::string::npos);
    EXPECT_NE(log().find("[profiles] built=3 bindings=10 shadowL2full=2 shadowL2clip=1 groups=9"), std::string::npos)
        << log();
    EXPECT_NE(readAll(dir.path() / "startup.log").find("[tree-wind] [profiles] built=3"), std::string::npos);

    // The labelled tree: crowns from 0 down to 5 rows + 30 pixels.
    const KivaTreeProfile& big = t.profiles[1];
    EXPECT_TRUE(big.valid);
    EXPECT_FLOAT_EQ(big.top, 0.f);
    EXPECT_FLOAT_EQ(big.foot, 130.f);
    for (int image : {1, 2, 3, 4}) ASSERT_NE(treeBindingOf(t, image), nullptr) << image;
    EXPECT_EQ(treeBindingOf(t, 1)->dy, 8);
    EXPECT_EQ(treeBindingOf(t, 3)->groupIndex, 1);
    // The three parts are bound to the composite, which stays invalid.
    for (int image : {5, 6, 7}) {
        ASSERT_NE(treeBindingOf(t, image), nullptr);
        EXPECT_TRUE(treeBindingOf(t, image)->composite);
        EXPECT_EQ(treeProfileOf(t, *treeBindingOf(t, image)), nullptr);
    }
    EXPECT_EQ(treeBindingOf(t, 6)->dy, 0);
    EXPECT_EQ(treeBindingOf(t, 7)->dy, 5);
    // "NY ELKA5" is an ordinary tree; the wide image still has its profile.
    EXPECT_TRUE(t.profiles[5].valid);
    EXPECT_FLOAT_EQ(t.profiles[5].foot, 50.f);
    EXPECT_TRUE(t.profiles[6].valid);
    // Size 0 and unloadable: neither bound nor profiled.
    EXPECT_FALSE(t.profiles[7].valid);
    EXPECT_EQ(treeBindingOf(t, 10), nullptr);
    EXPECT_EQ(treeBindingOf(t, 11), nullptr);
    // A shadow-only label binds its piece but gets no profile.
    EXPECT_NE(treeBindingOf(t, 12), nullptr);
    EXPECT_FALSE(t.profiles[8].valid);

    // The bottom pieces by the label rule; only the grey one is pure enough to clip.
    EXPECT_EQ(t.l2FullShadow, (std::unordered_set<std::int32_t>{3, 4}));
    EXPECT_EQ(t.l2Clip, (std::unordered_set<std::int32_t>{3}));
    EXPECT_EQ(treeTrunkSideOf(t, 3), -1);
    // Only the real trunk-and-shadow image stays in the shadow-mix set.
    EXPECT_EQ(treeShadowMixImages(), (std::set<std::int32_t>{1}));
    EXPECT_TRUE(isTreeShadowMixImage(1));
    EXPECT_FALSE(isTreeShadowMixImage(12));
}

TEST_F(TreeProfilesTest, AllFourPartsMakeTheCompositeAndABuildStartsFromEmpty) {
    build(true);
    EXPECT_TRUE(trees.profiles.composite.valid);
    EXPECT_FLOAT_EQ(trees.profiles.composite.top, 0.f);
    EXPECT_FLOAT_EQ(trees.profiles.composite.foot, 200.f);
    EXPECT_NE(log().find("[profiles] nyElka composite span=200.000000 foot=200.000000"), std::string::npos);
    ASSERT_NE(treeBindingOf(trees.profiles, 13), nullptr);
    EXPECT_EQ(treeProfileOf(trees.profiles, *treeBindingOf(trees.profiles, 13)), &trees.profiles.composite);
    trees.profiles.bindings[999] = {};
    buildTreeProfileTables(trees.profiles, trees.shaders, trees.log, textures);
    EXPECT_EQ(treeBindingOf(trees.profiles, 999), nullptr);
}

}  // namespace

namespace {

// Ranges of GROUPS.DAT that name far more images than exist: the build
// binds and classifies only the images that have a file.
TEST_F(TreeProfilesTest, HugeGroupRangesWalkOnlyTheImagesThatExist) {
    struct Case {
        const char* name;
        std::string groups;
        bool composite;
    };
    const std::string wide = "\n0\n2147483647\n";
    const Case cases[] = {
        {"four-part tree over every number",
         "count:4\nNY ELKA1\nstatic" + wide + "NY ELKA2\nstatic" + wide + "NY ELKA3\nstatic" + wide +
             "NY ELKA4\nstatic" + wide,
         true},
        {"plain tree over every number", "count:2\nTree a\nstatic\n0\n0\nTree big\nstatic" + wide, false},
        {"animated labelled tree", "count:1\nTree anim\ngroup 2,0,0,2:4,0,5,2\nyesanim" + wide, false},
        {"many overlapping groups",
         [] {
             std::string g = "count:3000\n";
             for (int i = 0; i < 3000; ++i) g += "Tree " + std::to_string(i) + "\nyesanim\n0\n65534\n";
             return g;
         }(),
         false},
    };
    writeArt(dir.path(), true);
    initTextureStore(textures, dir.path());
    const std::vector<int>& files = mapImageFileNumbers(textures);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir.path() / "tga" / "mapimg" / "GROUPS.DAT", std::ios::binary | std::ios::trunc) << c.groups;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(loadGroupsCatalog(dir.path()));
        testing::internal::GetCapturedStderr();
        buildTreeProfileTables(trees.profiles, trees.shaders, trees.log, textures);
        EXPECT_LE(trees.profiles.bindings.size(), files.size());
        for (const auto& [image, binding] : trees.profiles.bindings)
            EXPECT_TRUE(std::binary_search(files.begin(), files.end(), image)) << image;
        EXPECT_EQ(trees.profiles.composite.valid, c.composite);
    }
}

}  // namespace
