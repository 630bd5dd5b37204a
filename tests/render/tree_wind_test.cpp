// Tree labels, the wind's numbers, the per-frame counters and tree_wind.log
// in temporary folders. No program is built here: the graphics system is
// reported as unable to run them.
#include "render/tree_wind.hpp"

#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace fs = std::filesystem;
using tavri::test::TempDir;

namespace {

// A missing file gives an empty string, so searches in a log that was never written find nothing
// and countOf returns 0.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The search resumes one character after each hit, so overlapping matches are counted too.
std::size_t countOf(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The lines without their millisecond stamps.
std::string unstamped(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    // Cuts each line after its first "] ", which closes the stamp. For example, "[12] [frame] x"
    // becomes "[frame] x". Every line is expected to carry a stamp.
    for (std::string line; std::getline(in, line);) out += line.substr(line.find("] ") + 2) + "\n";
    return out;
}

bool noPrograms() { return false; }

// The data and exe folders are separate here, so the two copies of tree_wind.log can be compared.
// A test that wants a single folder changes the override before the first write.
class TreeWindTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        setStartupLogPathForTesting(dir.path() / "startup.log");
        fs::create_directories(dir.path() / "data");
        fs::create_directories(dir.path() / "exe");
        trees.log.dataFolderOverride = dir.path() / "data";
        trees.log.exeFolderOverride = dir.path() / "exe";
        // With the programs reported as unavailable, prepareTreeWind can run without a graphics
        // system.
        trees.shaders.apiAvailable = &noPrograms;
    }
    void TearDown() override { resetSettingsToDefaults(); }
    std::string dataLog() { return readAll(dir.path() / "data" / "tree_wind.log"); }
    std::string startupLog() { return readAll(dir.path() / "startup.log"); }

    TempDir dir;
    KivaTreeWind trees;
};

// A label is a list of pieces split by colons, each holding image, dx, dy and kind split by
// commas. A bad piece is left out without affecting its neighbours.
TEST(TreeLabel, BadPiecesAreDroppedAndParsingGoesOn) {
    struct Case {
        const char* label;
        std::vector<KivaTreeLabelEntry> want;
    };
    // A piece is dropped when it has fewer than four fields, an empty field, one that does not
    // start with a number, or a number too large for 32 bits. A fifth field is ignored, blanks
    // before a number are skipped, and text after the digits is cut off, so "3x" gives 3 and
    // "2junk" gives 2.
    const Case cases[] = {
        {"812,0,0,2:813,0,1,2:820,1,5,1", {{812, 0, 0, 2}, {813, 0, 1, 2}, {820, 1, 5, 1}}},
        {"812,,0,2:813,0,1,2", {{813, 0, 1, 2}}},
        {"a,b,c,d:7,1,2,1", {{7, 1, 2, 1}}},
        {"99999999999,0,0,2:5,0,-99999999999,1:6,0,0,1", {{6, 0, 0, 1}}},
        {"::812,0,0,2:::", {{812, 0, 0, 2}}},
        {"812,0,0", {}},
        {"812,0,0,2,99", {{812, 0, 0, 2}}},
        {" 812 , -1,\t3x,2junk", {{812, -1, 3, 2}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<KivaTreeLabelEntry> got;
        // The result is true when at least one piece was kept, so an empty label and one with only
        // bad pieces both return false.
        EXPECT_EQ(parseTreeLabel(c.label, got), !c.want.empty()) << c.label;
        // The sizes must agree before the loop below uses one index for both lists.
        ASSERT_EQ(got.size(), c.want.size()) << c.label;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].image, c.want[i].image) << c.label;
            EXPECT_EQ(got[i].dx, c.want[i].dx) << c.label;
            EXPECT_EQ(got[i].dy, c.want[i].dy) << c.label;
            EXPECT_EQ(got[i].kind, c.want[i].kind) << c.label;
        }
    }
}

TEST_F(TreeWindTest, WindHalfStrengthEastWithAndWithoutBiasSway) {
    // sin(2.5 phase) is 1 at phase pi/5 and -1 at 3 pi/5.
    const float up = std::numbers::pi_v<float> / 5.f, down = 3.f * std::numbers::pi_v<float> / 5.f;
    // Strength 50 goes with 0.5 as the visible strength, and 1 is the visible east-west part, here
    // fully to one side.
    setTreeWindSource(trees, 2, 50, 1.f, 0.5f);
    prepareTreeWind(&trees, 1000);
    EXPECT_FLOAT_EQ(trees.state.bias, 7.f);
    EXPECT_FLOAT_EQ(trees.state.swing, 2.f);
    // The amplitude is the furthest reach, the steady lean plus the swing: 7 + 2 = 9.
    EXPECT_FLOAT_EQ(trees.state.amplitude, 9.f);
    EXPECT_FLOAT_EQ(trees.state.biasMode, 1.f);
    // The expected offsets equal (7 - 2) x 0.4 = 2 and (7 + 2) x 0.4 = 3.6. Both are positive
    // because the swing is smaller than the lean, so the tree never crosses its upright position.
    EXPECT_NEAR(treeWindOffset(trees.state, down), 2.f, 1e-4);
    EXPECT_NEAR(treeWindOffset(trees.state, up), 3.6f, 1e-4);

    applySetting("tree_wind_bias_sway", "0");
    // The state is worked out in prepareTreeWind, so a changed setting shows only after another
    // call.
    prepareTreeWind(&trees, 1000);
    EXPECT_FLOAT_EQ(trees.state.legacyAmplitude, 7.f);
    EXPECT_FLOAT_EQ(trees.state.amplitude, 7.f);
    EXPECT_FLOAT_EQ(trees.state.bias, 0.f);
    EXPECT_FLOAT_EQ(trees.state.biasMode, 0.f);
    // Without the lean the tree swings evenly to both sides: 7 x 0.4 = 2.8 either way.
    EXPECT_NEAR(treeWindOffset(trees.state, down), -2.8f, 1e-4);
    EXPECT_NEAR(treeWindOffset(trees.state, up), 2.8f, 1e-4);
    // The unavailable programs were asked for once, and said so once.
    EXPECT_EQ(countOf(dataLog(), "[shader] API unavailable"), 1u);
    EXPECT_FALSE(trees.shaders.meshOk);
}

TEST_F(TreeWindTest, CalmOrSidewaysFreeWindLeavesEverythingStillAndBuildsNothing) {
    // Each pair is the visible east-west part and the visible strength. Either one at zero means
    // no sway, and so does a strength as tiny as 0.0005 with the full east-west part.
    const float winds[][2] = {{0.f, 0.f}, {1.f, 0.f}, {0.f, 0.5f}, {-1.f, 0.0005f}};
    for (const auto& w : winds) {
        setTreeWindSource(trees, 0, 0, w[0], w[1]);
        prepareTreeWind(&trees, 123456);
        EXPECT_FALSE(isTreeWindActive(&trees));
        EXPECT_FLOAT_EQ(trees.state.amplitude, 0.f);
        EXPECT_FLOAT_EQ(trees.state.bias, 0.f);
        EXPECT_FLOAT_EQ(trees.state.legacyAmplitude, 0.f);
        // The phase is the time in seconds, 123456 ms giving 123.456, and it runs on even when
        // nothing moves.
        EXPECT_NEAR(trees.state.phase, 123.456f, 1e-3);
    }
    // Four calm calls must not have started a build, not even a failed one.
    EXPECT_FALSE(trees.shaders.built);
    // A null pointer is accepted and counts as no wind.
    EXPECT_FALSE(isTreeWindActive(nullptr));
    logTreeWindFrame(&trees, "live", 5000);
    // The frame line is written in calm weather too, with skipCache=0. In the windy test below it
    // is 1.
    EXPECT_NE(dataLog().find("[frame] mode=live skipCache=0 shader=0 ampPx=0.000000"), std::string::npos);
}

TEST_F(TreeWindTest, FrameLineOncePerSecondWithCountersAndMissingImages) {
    setTreeWindSource(trees, 2, 50, 1.f, 0.5f);
    resetTreeWindFrameStats(&trees);
    // Ten different images without a shadow part, two more than the log line lists.
    for (int image = 100; image < 110; ++image) countTreeDraw(&trees, 2, image, false);
    countTreeDraw(&trees, 2, 101, false);
    countTreeDraw(&trees, 2, 7, true);
    countTreeDraw(&trees, 1, 8, true);
    countTreeDraw(&trees, 1, 9, false);
    countTreeDraw(&trees, 3, 9, true);  // no such layer
    // The first call writes. The second comes 999 ms later and is skipped, the third comes exactly
    // 1000 ms after the first and writes again, which makes two lines. An empty mode is printed as
    // "?".
    logTreeWindFrame(&trees, "", 10000);
    logTreeWindFrame(&trees, "", 10999);
    logTreeWindFrame(&trees, "", 11000);
    const std::string log = dataLog();
    EXPECT_EQ(countOf(log, "[frame] mode=? skipCache=1"), 2u);
    // L2 had 10 + 1 + 1 = 12 draws, one of them flagged true, hence 12/1. L1 had two draws, one
    // flagged, hence 2/1. The list of missing images stops at eight, so 108 and 109 are absent.
    EXPECT_NE(log.find(" dir=2 str=50 visEw=1.000000 visStr=0.500000 L1=2/1 L1mix=0 offPx=0.000000 L2=12/1 "
                       "missL2=[100,101,102,103,104,105,106,107] nyElka=0 shadowL2=0 shadowScale=0.400000 "
                       "draw=varray+TEST20o-shadow"),
              std::string::npos)
        << log;
    resetTreeWindFrameStats(&trees);
    EXPECT_EQ(trees.stats.draws[2], 0);
    EXPECT_EQ(trees.stats.missingL2Count, 0);
}

TEST_F(TreeWindTest, LogStampsBothCopiesAndMirrorsAllButFrameLines) {
    writeTreeWindLog(trees.log, "[profiles] built=3 bindings=4 shadowL2full=0 shadowL2clip=0 groups=9");
    writeTreeWindLog(trees.log, "[frame] mode=live");
    const std::string data = dataLog(), exe = readAll(dir.path() / "exe" / "tree_wind.log");
    // The stamps are removed first, so only the messages of the two copies have to match.
    EXPECT_EQ(unstamped(data), unstamped(exe));
    EXPECT_EQ(countOf(data, "[paths] project="), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the file begins with a stamp.
    EXPECT_EQ(data.rfind("[", 0), 0u);
    EXPECT_NE(data.find("] [profiles] built=3"), std::string::npos);
    const std::string startup = startupLog();
    EXPECT_NE(startup.find("[tree-wind] [profiles] built=3"), std::string::npos);
    EXPECT_NE(startup.find("[tree-wind] log " + (dir.path() / "data" / "tree_wind.log").string()), std::string::npos);
    // Frame lines stay in tree_wind.log and are not mirrored, while the profile line and the log's
    // own path do reach the startup log.
    EXPECT_EQ(startup.find("[frame]"), std::string::npos);
}

TEST_F(TreeWindTest, OneFolderGetsEachMessageOnceAndThePathsTwice) {
    trees.log.exeFolderOverride = trees.log.dataFolderOverride;
    writeTreeWindLog(trees.log, "[profiles] one");
    const std::string data = dataLog();
    // The paths line is written once for each of the two copies, even when both are the same file.
    // An ordinary message is not doubled.
    EXPECT_EQ(countOf(data, "[paths] project="), 2u);
    EXPECT_EQ(countOf(data, "[profiles] one"), 1u);
}

TEST_F(TreeWindTest, NothingIsWrittenWithShadowSwayOffUntilItIsOnAgain) {
    applySetting("tree_wind_shadow_sway", "0");
    writeTreeWindLog(trees.log, "[profiles] built=1");
    setTreeWindSource(trees, 2, 50, 1.f, 0.5f);
    prepareTreeWind(&trees, 1000);  // the build's line is lost too
    // This asks for the file itself, because dataLog() gives an empty string for a missing file as
    // well as for an empty one.
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "tree_wind.log"));
    EXPECT_EQ(startupLog().find("[tree-wind]"), std::string::npos);
    applySetting("tree_wind_shadow_sway", "1");
    writeTreeWindLog(trees.log, "[profiles] again");
    // The writes that were suppressed did not use up the paths line, so it still comes with the
    // first message that is really written.
    EXPECT_NE(dataLog().find("[paths] project="), std::string::npos);
}

}  // namespace
