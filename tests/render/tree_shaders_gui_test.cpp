// The six tree programs under the real graphics system: their build and its
// failure lines, the per-row layout texture, the L1 trunk program's pixels
// and the plain fall-back without programs.
#include "render/tree_wind.hpp"

#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "support/temp_dir.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using tavri::test::TempDir;

namespace {

// kEdge differs from kBark so that a filled pixel shows which trunk pixel its colour came from.
// All four colours are opaque.
const sf::Color kGrey(100, 100, 100), kBark(120, 70, 30), kEdge(140, 80, 20), kBack(0, 0, 40);

// A file that does not exist reads as an empty string, so a log that was never written fails the
// text searches instead of stopping the test.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool noPrograms() { return false; }

// dir is declared before trees, so it is destroyed after it and the folder outlives the object
// that logs into it. Both log folders point to the same place, which puts everything these tests
// look for into one tree_wind.log.
class TreeShadersTest : public ::testing::Test {
protected:
    // Settings are shared by the whole process, so they are reset both before and after each test.
    // The log paths are set before anything can be written.
    void SetUp() override {
        resetSettingsToDefaults();
        setStartupLogPathForTesting(dir.path() / "startup.log");
        trees.log.dataFolderOverride = dir.path();
        trees.log.exeFolderOverride = dir.path();
    }
    void TearDown() override { resetSettingsToDefaults(); }
    std::string log() { return readAll(dir.path() / "tree_wind.log"); }

    TempDir dir;
    KivaTreeWind trees;
};

// A failed upload only marks the test as failed. The caller still gets a texture, but an empty
// one.
sf::Texture textureOf(const sf::Image& image) {
    sf::Texture t;
    EXPECT_TRUE(t.loadFromImage(image));
    return t;
}

// The layout is one pixel wide, so column 0 holds all there is for row y. Each call copies the
// texture back from the graphics system.
sf::Color layoutRow(const sf::Texture& layout, unsigned y) { return layout.copyToImage().getPixel(0, y); }

TEST_F(TreeShadersTest, AllSixCompileOnceAndAFailedOneIsReportedBeforeTheSummary) {
    ASSERT_TRUE(sf::Shader::isAvailable());
    EXPECT_TRUE(buildTreeShaders(trees.shaders, trees.log, true));
    // The second call has to find the programs already built: it returns true again but must add
    // no second summary to the log.
    EXPECT_TRUE(buildTreeShaders(trees.shaders, trees.log, true));
    std::string text = log();
    EXPECT_NE(text.find("[shader] TEST20o ok mesh=1 l1trunk=1 l1shadow=1 l1gap=1 l2gap=1 l2ext=1 bias=1"),
              std::string::npos)
        << text;
    // Equal first and last positions mean that the summary stands in the log once.
    EXPECT_EQ(text.find("TEST20o"), text.rfind("TEST20o"));
    EXPECT_TRUE(trees.shaders.l1PairOk);

    struct Case {
        KivaTreeProgram broken;
        const char* failure;
        const char* summary;  // empty: no summary at all
        // meshOk is the expected result of the build, pairOk the expected l1PairOk. Losing the L1
        // gap or the L2 edge program leaves both true, losing L1 shadow clears the pair, and
        // losing the mesh clears both.
        bool meshOk, pairOk;
    };
    const Case cases[] = {
        {kTreeL1Gap, "[shader] TEST20j L1 gap compile FAILED",
         "TEST20o ok mesh=1 l1trunk=1 l1shadow=1 l1gap=0 l2gap=1 l2ext=1 bias=0", true, true},
        {kTreeL1Shadow, "[shader] TEST20 L1 shadow compile FAILED",
         "TEST20o ok mesh=1 l1trunk=1 l1shadow=0 l1gap=1 l2gap=1 l2ext=1 bias=0", true, false},
        {kTreeL2EdgeGap, "[shader] TEST20m L2 ext-gap compile FAILED",
         "TEST20o ok mesh=1 l1trunk=1 l1shadow=1 l1gap=1 l2gap=1 l2ext=0 bias=0", true, true},
        {kTreeMesh, "[shader] TEST20 mesh compile FAILED", "", false, false},
    };
    for (const Case& c : cases) {
        KivaTreeWind other;
        // Each case logs into its own folder, named after the program's number, so a line from one
        // case cannot satisfy the search of another.
        other.log.dataFolderOverride = other.log.exeFolderOverride = dir.path() / std::to_string(c.broken);
        fs::create_directories(other.log.dataFolderOverride);
        // The source has to be replaced before the build, which is when it is compiled. The text
        // is not valid GLSL, so compiling it fails on any driver.
        other.shaders.sources[c.broken].fragment = "void main() { this is not a program }";
        EXPECT_EQ(buildTreeShaders(other.shaders, other.log, false), c.meshOk);
        text = readAll(other.log.dataFolderOverride / "tree_wind.log");
        const std::size_t failure = text.find(c.failure);
        ASSERT_NE(failure, std::string::npos) << text;
        if (*c.summary) {
            EXPECT_GT(text.find(c.summary), failure) << text;
        } else {
            EXPECT_EQ(text.find("TEST20o"), std::string::npos);
            // Without the mesh program the trunk program is not handed out either, although its
            // own source was left intact.
            EXPECT_EQ(treeProgram(other.shaders, kTreeL1Trunk), nullptr);
        }
        EXPECT_EQ(other.shaders.l1PairOk, c.pairOk);
    }
}

// A layout pixel keeps column numbers in its colour channels: red and green are the first and last
// trunk column, blue is the shadow left of the trunk and alpha the shadow right of it. Blue 0 and
// alpha 255 stand for no shadow on that side.
TEST_F(TreeShadersTest, LayoutRowsHoldTrunkAndShadowEdges) {
    sf::Image img;
    img.create(10, 5, sf::Color::Transparent);
    // Row 0: shadow at 1, trunk 3..4, shadow at 6 and 8.
    img.setPixel(1, 0, kGrey);
    img.setPixel(3, 0, kBark);
    img.setPixel(4, 0, kBark);
    img.setPixel(6, 0, kGrey);
    img.setPixel(8, 0, kGrey);
    // Row 1: coloured over 7 columns, past max(6, 4).
    for (unsigned x = 1; x <= 7; ++x) img.setPixel(x, 1, kBark);
    // Row 2: trunk alone; row 3: shadow only; row 4: shadow in column 0.
    img.setPixel(5, 2, kBark);
    img.setPixel(2, 3, kGrey);
    img.setPixel(0, 4, kGrey);
    img.setPixel(2, 4, kBark);
    const sf::Texture texture = textureOf(img);
    const sf::Texture* layout = getTreeLayoutTexture(trees.shaders, 40, texture, 10, 5);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getSize(), sf::Vector2u(1, 5));
    // Smoothing would blend the column numbers of neighbouring rows into columns that exist in
    // neither.
    EXPECT_FALSE(layout->isSmooth());
    // Trunk 3..4 gives red 3 and green 4, the left shadow gives blue 1. Of the right shadow pixels
    // 6 and 8, the one nearer to the trunk goes into alpha.
    EXPECT_EQ(layoutRow(*layout, 0), sf::Color(3, 4, 1, 6));
    // Seven coloured columns are too wide for a trunk, so the row reads as empty, just like the
    // shadow-only row 3.
    EXPECT_EQ(layoutRow(*layout, 1), sf::Color(0, 0, 0, 255));
    EXPECT_EQ(layoutRow(*layout, 2), sf::Color(5, 5, 0, 255));
    EXPECT_EQ(layoutRow(*layout, 3), sf::Color(0, 0, 0, 255));
    // A left shadow in column 0 gives blue 0, the same value as no left shadow in row 2.
    EXPECT_EQ(layoutRow(*layout, 4), sf::Color(2, 2, 0, 255));
    EXPECT_EQ(getTreeLayoutTexture(trees.shaders, 40, texture, 10, 5), layout);  // cached

    sf::Image wide;
    // Columns are stored in 8 bits and 255 already marks a missing right shadow, so an image 256
    // wide gets no layout.
    wide.create(256, 4, kBark);
    const sf::Texture wideTexture = textureOf(wide);
    EXPECT_EQ(getTreeLayoutTexture(trees.shaders, 41, wideTexture, 256, 4), nullptr);
    // Numbers 41 and 42 are new, so the layout cached for 40 cannot answer. A height of 0 is
    // refused even though the texture itself is usable.
    EXPECT_EQ(getTreeLayoutTexture(trees.shaders, 42, texture, 10, 0), nullptr);
}

// One row: shadow 0..5, trunk 6..9 with a shadow pixel at 7 where the shadow
// crossed the trunk, its left edge in its own colour, shadow 10..19.
TEST_F(TreeShadersTest, TrunkProgramDropsBakedShadowButFillsItAcrossTheTrunk) {
    ASSERT_TRUE(buildTreeShaders(trees.shaders, trees.log, true));
    sf::Image img;
    // The image starts all grey and column 7 is never repainted, which leaves the shadow pixel
    // inside trunk 6..9.
    img.create(20, 2, kGrey);
    for (unsigned y = 0; y < 2; ++y) {
        img.setPixel(6, y, kEdge);
        for (unsigned x = 8; x <= 9; ++x) img.setPixel(x, y, kBark);
    }
    const sf::Texture texture = textureOf(img);
    const sf::Texture* layout = getTreeLayoutTexture(trees.shaders, 50, texture, 20, 2);
    ASSERT_NE(layout, nullptr);
    sf::Shader& trunk = *treeProgram(trees.shaders, kTreeL1Trunk);
    // SFML keeps a reference to a texture uniform rather than a copy, so the layout must stay
    // alive until the draw is done.
    trunk.setUniform("u_layout", *layout);
    trunk.setUniform("u_tex_h", 2.f);
    trunk.setUniform("u_img_size", sf::Glsl::Vec2(20.f, 2.f));

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(20, 2));
    target.clear(kBack);
    // Positions and texture coordinates are equal, so each target pixel shows exactly one image
    // pixel and colours can be compared without tolerance.
    sf::VertexArray q(sf::TriangleFan, 4);
    q[0] = sf::Vertex({0.f, 0.f}, sf::Color::White, {0.f, 0.f});
    q[1] = sf::Vertex({20.f, 0.f}, sf::Color::White, {20.f, 0.f});
    q[2] = sf::Vertex({20.f, 2.f}, sf::Color::White, {20.f, 2.f});
    q[3] = sf::Vertex({0.f, 2.f}, sf::Color::White, {0.f, 2.f});
    sf::RenderStates states(sf::BlendAlpha);
    states.texture = &texture;
    states.shader = &trunk;
    target.draw(q, states);
    // The render texture's contents are ready to be read only after display().
    target.display();
    const sf::Image out = target.getTexture().copyToImage();
    for (unsigned x = 0; x < 20; ++x) {
        // Columns 0..5 and 10..19 held baked shadow. The program drops it, so the clear colour
        // must show through there.
        sf::Color want = kBack;
        if (x == 6 || x == 7) want = kEdge;  // 7 was shadow: the trunk's left edge fills it
        if (x == 8 || x == 9) want = kBark;
        EXPECT_EQ(out.getPixel(x, 1), want) << "column " << x;
    }
}

TEST_F(TreeShadersTest, WithoutProgramsTreesAreDrawnPlainly) {
    // The check is replaced before prepareTreeWind, which is where the programs are asked for.
    trees.shaders.apiAvailable = &noPrograms;
    // The wind blows at full strength, so an unmoved tree shows the plain path and not merely calm
    // weather.
    setTreeWindSource(trees, 2, 100, 1.f, 1.f);
    prepareTreeWind(&trees, 2000);
    EXPECT_NE(log().find("[shader] API unavailable"), std::string::npos);
    sf::Image img;
    img.create(20, 40, kBark);
    for (unsigned y = 0; y < 10; ++y)
        for (unsigned x = 0; x < 20; ++x) img.setPixel(x, y, kGrey);
    const sf::Texture texture = textureOf(img);
    sf::Sprite sprite(texture, {0, 0, 20, 40});
    // The 20 pixel wide sprite covers target columns 20..39. Column 25 is therefore inside it,
    // while 15 and 45 lie beside it and must keep the background.
    sprite.setPosition(20.f, 0.f);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(60, 40));
    target.clear(kBack);
    drawTreeWithShader(trees, target, sprite, 77, 1, 0, 2, 2000);
    target.display();
    const sf::Image out = target.getTexture().copyToImage();
    EXPECT_EQ(out.getPixel(25, 5), kGrey);
    EXPECT_EQ(out.getPixel(25, 30), kBark);
    EXPECT_EQ(out.getPixel(15, 5), kBack);
    EXPECT_EQ(out.getPixel(45, 5), kBack);
    // The picture alone could not prove the fall-back, so the counter must also show that no draw
    // went through a program.
    EXPECT_EQ(trees.stats.shaderDraws, 0);
}

}  // namespace
