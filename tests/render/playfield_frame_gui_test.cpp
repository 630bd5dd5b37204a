// The playfield frame into a real render texture on the demo data root: the
// terrain's draw ways and their marks, cache rebuild reasons, the animated
// groups, the caustics and the performance log lines.
#include "render/playfield_frame.hpp"

#include "base/settings.hpp"
#include "render/camera.hpp"
#include "render/figure_frames.hpp"
#include "render/frame_timing.hpp"
#include "render/layer_cache.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_art.hpp"
#include "world/map_file.hpp"
#include "world/remote_motion.hpp"
#include "world/texture_store.hpp"
#include "world/world_snapshot.hpp"
#include "support/demo_root.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Draws the demo map through drawPlayfieldFrame into a 420 x 420 off-screen texture, then checks
// pixels, the marks and reasons in the timing ring, and the log text. The fixture owns what the
// draw context points to. A test places the camera with moveTo, picks the layer settings and calls
// frame, which advances a simulated clock, fills the context and draws. Buffers, clock, ring and
// log carry over between the frames of one test, so the order of steps matters. A step of 0 ms
// draws the same moment again, which lets two ways of drawing be compared pixel by pixel.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Googletest builds a new fixture for each test, so buffers, ring, log folder and clock start
// fresh. The settings are global and outlive the fixture, hence the reset both before and after a
// test.
class PlayfieldFrame : public ::testing::Test {
protected:
    // An ASSERT that fails in here makes googletest skip the test body, so the tests can take the
    // maps, the caustics and the target as ready. moveTo comes last because it reads the largest
    // image extent from the texture store and the size of the loaded map.
    void SetUp() override {
        resetSettingsToDefaults();
        setVisSizeX(10);
        setVisSizeY(10);
        initTextureStore(textures, root->path());
        ASSERT_TRUE(loadWaterCaustics(textures));
        ASSERT_TRUE(loadGroupsCatalog(root->path()));
        fs::remove(root->path() / "maps" / "50.map.full");
        fs::remove(root->path() / "maps" / "51.map.full");
        ASSERT_TRUE(loadMap(root->path(), 50, map));
        ASSERT_TRUE(loadMap(root->path(), 51, cave));
        ASSERT_TRUE(target.create(420, 420));
        timing.log.folder = logs.path();
        fillPlayerFrameTable(playerFrames);
        fillMonsterFrameTable(monsterFrames);
        walk.moving = false;
        moveTo(86, 63);
    }
    void TearDown() override { resetSettingsToDefaults(); }

    // The camera still on a tile; the visible range as the application fills it.
    void moveTo(int x, int y) {
        walk.tileX = x;
        walk.tileY = y;
        resetViewState(camera, x, y, 10, 10);
        const sf::FloatRect v = cameraViewRect(camera, 10, 10);
        const int fx = static_cast<int>(std::floor(v.left / 20.f)), fy = static_cast<int>(std::floor(v.top / 20.f));
        // Extra cells on each side for images larger than one cell, which can reach into the view
        // from outside it. An extent of 3 cells gives m = 2; an extent of 0 is held at 0 instead
        // of going negative.
        const int m = std::max(0, textures.largestMapImageExtent - 1);
        // The range is clipped to the map in the context, or to map 50 while none is set. A test
        // that changes ctx.map therefore has to do so before it calls moveTo.
        const KivaMap& shown = context().map ? *context().map : map;
        ctx.firstCol = std::max(0, fx - 2 - m);
        ctx.firstRow = std::max(0, fy - 2 - m);
        ctx.endCol = std::min(fx + 2 * 10 + 5 + m, shown.width);
        ctx.endRow = std::min(fy + 2 * 10 + 5 + m, shown.height);
        // The width before clipping: (fx + 25 + m) - (fx - 2 - m) = 27 + 2m, so m = 2 gives 31.
        // Unlike endCol - firstCol it stays the same at the map's edge.
        ctx.fullCols = ctx.fullRows = 2 * 10 + 7 + 2 * m;
    }
    // Layer 0 made of the map's own still images in a pattern that never
    // repeats across a buffer, so a cell left stale shows.
    void paintLayer0WithoutRepeats() {
        // A tile value is the image number plus 1 and 0 is an empty cell, hence v - 1 in the
        // lookup. Animated images are left out because they would change with the clock.
        std::vector<std::uint16_t> images;
        for (std::uint16_t v : map.layers[0])
            if (v != 0 && !isAnimatedTileImage(v - 1) && std::find(images.begin(), images.end(), v) == images.end())
                images.push_back(v);
        // One image alone would make every cell look alike and hide a stale one. As this is a
        // helper, a failed ASSERT leaves only the helper and the calling test runs on.
        ASSERT_GE(images.size(), 2u);
        // The cx * cy term makes the step between neighbours in a row 7 + cy, so rows do not
        // repeat each other at a fixed offset. With 5 images, cell (2, 1) takes (14 + 13 + 2) % 5
        // = 4.
        for (int cy = 0; cy < map.height; ++cy)
            for (int cx = 0; cx < map.width; ++cx)
                map.layers[0][static_cast<std::size_t>(cy * map.width + cx)] =
                    images[static_cast<std::size_t>((cx * 7 + cy * 13 + cx * cy) % static_cast<int>(images.size()))];
    }
    // Pixels that differ between this frame and one drawn at the same moment
    // from fresh buffers.
    int differingFromAWholeRedraw() {
        // The shown frame is copied first because the redraw below goes into the same target,
        // which holds the whole redraw afterwards.
        const sf::Image shown = target.getTexture().copyToImage();
        KivaLayerCaches kept;
        // The context points at the member caches, so the contents are exchanged and not the
        // pointer. The redraw starts with empty buffers, and the second swap puts the tested ones
        // back for the next pan.
        std::swap(kept, caches);
        frame(0);
        std::swap(kept, caches);
        const sf::Image whole = target.getTexture().copyToImage();
        int differing = 0;
        for (unsigned y = 0; y < whole.getSize().y; ++y)
            for (unsigned x = 0; x < whole.getSize().x; ++x) differing += shown.getPixel(x, y) != whole.getPixel(x, y);
        return differing;
    }
    KivaPlayfieldDrawContext& context() { return ctx; }

    // Draws one frame `stepMs` after the last and returns its timing entry.
    KivaPlayfieldTimingEntry frame(std::uint64_t stepMs = 16) {
        // The clock moves before the draw, so frame(0) repeats the time of the previous frame and
        // keeps animated tiles and caustics at the same moment.
        now += stepMs;
        ctx.target = &target;
        ctx.clearFirst = true;
        // A map chosen by the test is kept; map 50 is the fallback.
        if (!ctx.map) ctx.map = &map;
        ctx.textures = &textures;
        ctx.camera = &camera;
        ctx.world = &world;
        ctx.motion = &motion;
        ctx.localWalk = &walk;
        ctx.figureFrames = playerFrames.data();
        ctx.monsterFrames = monsterFrames.data();
        ctx.localEntity = nullptr;  // offline: no record from the server
        ctx.layerCaches = &caches;
        ctx.playfieldTiming = &timing;
        ctx.caustics = &caustics;
        ctx.nowMs = now;
        drawPlayfieldFrame(ctx);
        target.display();
        // writeIndex is the next slot to write, so the entry just made lies one before it. Adding
        // the ring's size first keeps the sum from going below 0: with writeIndex 0 the result is
        // the last slot.
        return timing.ring[(timing.writeIndex + timing.ring.size() - 1) % timing.ring.size()];
    }
    // Reads the file anew on each call. A file that does not exist gives an empty string, so a
    // search for a line then simply finds nothing.
    std::string log() { return readAll(logs.path() / "playfield_perf.log"); }
    // The cell must lie inside the view, since getPixel does not check its coordinates. By default
    // the probe is the middle column of the cell, 3 pixels below its top.
    sf::Color pixelOfCell(int x, int y, int dx = 10, int dy = 3) {
        const sf::Image image = target.getTexture().copyToImage();
        const sf::FloatRect v = cameraViewRect(camera, 10, 10);
        return image.getPixel(static_cast<unsigned>(x * 20 + dx - v.left), static_cast<unsigned>(y * 20 + dy - v.top));
    }

    // Declared first and so destroyed last, after the texture store and maps that were loaded from
    // it.
    std::unique_ptr<tavri::test::TempDir> root = tavri::test::makeDemoRoot();
    tavri::test::TempDir logs;
    KivaTextureStore textures;
    KivaMap map, cave;
    sf::RenderTexture target;
    KivaCamera camera;
    KivaWorldSnapshot world;
    KivaMotionTable motion;
    KivaLocalWalkState walk;
    // Kept between frames: whether a layer is reused, shifted or rebuilt depends on what the
    // previous frame left here.
    KivaLayerCaches caches;
    KivaPlayfieldTiming timing;
    KivaWaterCaustics caustics;
    KivaPlayerFrameTable playerFrames;
    KivaMonsterFrameTable monsterFrames;
    // Holds plain pointers to the members above and owns none of them; frame sets most of them
    // again before each draw.
    KivaPlayfieldDrawContext ctx;
    // Starts well away from 0 because a caustics step time of 0 stands for no time noted yet.
    std::uint64_t now = 1'000'000;
};

// Compares channel by channel and ignores alpha. With t = 2, a red of 100 matches 102 but not 103.
bool near(sf::Color a, sf::Color b, int t = 6) {
    return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t;
}

using tavri::test::isDemoEarthPixel;
using tavri::test::isDemoGrassPixel;

// Besides the map and the camera, the two frame tables are required as well. The copied context
// still has clearFirst set, so red that survives shows the function returned before its clear.
TEST_F(PlayfieldFrame, WithoutMapOrCameraTheTargetIsNotEvenCleared) {
    for (int missing = 0; missing < 4; ++missing) {
        ctx.map = nullptr;
        frame();  // fills the rest of the context
        target.clear(sf::Color::Red);
        KivaPlayfieldDrawContext partial = ctx;
        if (missing == 0) partial.camera = nullptr;
        if (missing == 1) partial.map = nullptr;
        if (missing == 2) partial.figureFrames = nullptr;
        if (missing == 3) partial.monsterFrames = nullptr;
        drawPlayfieldFrame(partial);
        target.display();
        EXPECT_EQ(target.getTexture().copyToImage().getPixel(5, 5), sf::Color::Red) << missing;
    }
}

// Marks: r is a buffer rebuilt in this frame, b a buffer reused, c the map cache and l live
// drawing. The per-layer switches are on in every case, so only the experiment setting and the
// texture limit decide the outcome.
TEST_F(PlayfieldFrame, TerrainModesDrawTheSameMapArt) {
    struct Case {
        bool experiment;
        unsigned maxSide;  // 0: any texture can be made
        std::array<char, 3> marks;
    } cases[] = {
        {true, 0, {'r', 'r', 'r'}},    // buffers, first fill
        {false, 0, {'c', 'c', 'l'}},   // the map cache while still
        {false, 16, {'l', 'l', 'l'}},  // the cache cannot be made: one plain pass
        {true, 16, {'l', 'l', 'l'}},   // buffers cannot be made: live
    };
    for (const Case& c : cases) {
        setPlayfieldLayerCacheExperiment(c.experiment);
        for (int l = 0; l < 3; ++l) setPlayfieldLayerCache(l, true);
        // Drops what the previous case left, so a buffer filled under other settings cannot be
        // reused. With no timing passed there is no ring or log for the call to write to.
        invalidateLayerCache(&caches, nullptr, "x", "");
        // A limit of 16 pixels is less than one 20 pixel cell, so no buffer can fit and the frame
        // has to fall back to plain drawing.
        caches.maxTextureSide = c.maxSide;
        const KivaPlayfieldTimingEntry e = frame();
        EXPECT_EQ(e.marks, c.marks) << c.experiment << " " << c.maxSide;
        EXPECT_TRUE(isDemoEarthPixel(pixelOfCell(83, 63))) << c.experiment << " " << c.maxSide;
        EXPECT_TRUE(isDemoGrassPixel(pixelOfCell(83, 59))) << c.experiment << " " << c.maxSide;
    }
}

// Each step starts from the buffers the previous one left, so the rows cannot be reordered. The
// buffers reach past the visible range: a pan of 3 stays inside them, while the next one leaves
// them and only layer 0 is shifted (s), the others being redrawn whole (p). After the far jump
// nothing is left to shift, so layer 0 reports p too.
TEST_F(PlayfieldFrame, LayerBuffersShiftRebuildOrStayWithTheirReasons) {
    for (int l = 0; l < 3; ++l) setPlayfieldLayerCache(l, true);
    struct Step {
        const char* what;
        int x, y;
        bool invalidate;
        bool otherMap;
        std::array<char, 3> marks;
        std::array<char, 3> reasons;
    } steps[] = {
        {"first fill", 86, 63, false, false, {'r', 'r', 'r'}, {'f', 'f', 'f'}},
        {"pan of 3", 89, 63, false, false, {'b', 'b', 'b'}, {'-', '-', '-'}},
        {"pan of 6", 92, 63, false, false, {'r', 'r', 'r'}, {'s', 'p', 'p'}},
        {"jump", 20, 20, false, false, {'r', 'r', 'r'}, {'p', 'p', 'p'}},
        {"other", 20, 20, true, false, {'r', 'r', 'r'}, {'x', 'x', 'x'}},
        {"map", 16, 12, false, true, {'r', 'r', 'r'}, {'m', 'm', 'm'}},
    };
    for (const Step& s : steps) {
        // The map is switched before moveTo so that the range is clipped to the new map. The
        // reason is then m although the position has changed as well.
        if (s.otherMap) ctx.map = &cave;
        moveTo(s.x, s.y);
        // The position is that of the step before, so without this call the buffers would be
        // reused; x comes from the invalidation alone.
        if (s.invalidate) invalidateLayerCache(&caches, &timing, "x", "");
        const KivaPlayfieldTimingEntry e = frame();
        EXPECT_EQ(e.marks, s.marks) << s.what;
        EXPECT_EQ(e.reasons, s.reasons) << s.what;
    }
    EXPECT_NE(log().find(" REBUILD pf="), std::string::npos);
    EXPECT_NE(log().find(" L0=slide L1=pan L2=pan detail=visibility_left_margin"), std::string::npos) << log();
}

TEST_F(PlayfieldFrame, AShiftedLayerBufferDrawsAsAWholeRedrawWouldAfterEachPan) {
    // Five cells a pan, four times each way: a strip uncovered by one pan is
    // on screen a few pans later.
    const struct {
        const char* what;
        int dx, dy;
    } ways[] = {{"east", 5, 0}, {"south", 0, 5}, {"west", -5, 0}, {"north", 0, -5}, {"south-east", 5, 5}};
    struct Pan {
        std::string what;
        int x, y;
    };
    // The path is a square, (30, 30) to (50, 30), (50, 50), (30, 50) and back, followed by two
    // diagonal pans that end at (40, 40).
    std::vector<Pan> pans;
    int px = 30, py = 30;
    for (const auto& w : ways)
        for (int i = 0; i < (w.dx > 0 && w.dy > 0 ? 2 : 4); ++i) {
            px += w.dx;
            py += w.dy;
            pans.push_back({w.what + std::string(" ") + std::to_string(i + 1), px, py});
        }
    // Repainted before the first frame, so that the first fill already copies the new tiles into
    // the buffer.
    paintLayer0WithoutRepeats();
    moveTo(30, 30);
    frame();
    for (const auto& p : pans) {
        moveTo(p.x, p.y);
        // The reason s proves that the buffer was shifted; without it, a full rebuild would pass
        // the pixel check below and show nothing about shifting.
        EXPECT_EQ(frame().reasons[0], 's') << p.what;
        EXPECT_EQ(differingFromAWholeRedraw(), 0) << p.what;
    }
}

// Starts where the range is clipped at column 0 and row 0, then pans diagonally from (3, 4) to
// (28, 29) in five steps.
TEST_F(PlayfieldFrame, ABufferTheMapsEdgeCutShortGrowsBackByShiftsInTheTextureItWasMadeIn) {
    // The texture holds the range as if no edge cut it, and no more; pans
    // away from the edge then only redraw the strips they uncover.
    paintLayer0WithoutRepeats();
    moveTo(3, 4);
    ASSERT_EQ(ctx.firstCol, 0);
    ASSERT_EQ(ctx.firstRow, 0);
    EXPECT_EQ(frame().reasons[0], 'f');
    // The caches own this texture, so the pointer is used at once and the size is read again
    // through the caches after the pans.
    const sf::RenderTexture* made = caches.buffers[0].texture.get();
    // Eight cells more than the unclipped range, but never more than the map. With m = 0 and a
    // wide enough map that is (27 + 8) x 20 = 700 pixels.
    const sf::Vector2u size(static_cast<unsigned>(std::min(ctx.fullCols + 8, map.width) * 20),
                            static_cast<unsigned>(std::min(ctx.fullRows + 8, map.height) * 20));
    EXPECT_EQ(made->getSize(), size);
    for (int step = 1; step <= 5; ++step) {
        moveTo(3 + 5 * step, 4 + 5 * step);
        EXPECT_EQ(frame().reasons[0], 's') << step;
        EXPECT_EQ(differingFromAWholeRedraw(), 0) << step;
    }
    EXPECT_EQ(caches.buffers[0].texture->getSize(), size);
}

TEST_F(PlayfieldFrame, RebuildAndSummaryLinesNameTheRebuiltLayers) {
    setPlayfieldLayerCache(2, true);  // 0 and 2 buffered, 1 live
    frame();
    const std::string text = log();
    // rfind with position 0 can match only at the very start, so this holds only if the header is
    // the first text in the log.
    EXPECT_EQ(text.rfind("---- playfield_perf.log: MODE + INVALIDATE detail + pf ms + L0-2 (b/r/l/c) + rebuild "
                         "(f/a/i/p/m/x) ----\n",
                         0),
              0u);
    EXPECT_NE(text.find(" MODE event=start exp=1 L0=1 L1=0 L2=1 cam1px=0 hud=1 log=1\n"), std::string::npos);
    EXPECT_NE(text.find("ms L0=first L2=first detail=buffer_invalid_first_fill\n"), std::string::npos) << text;
    // Each layer shows its mark and then its reason: rf is rebuilt on first fill, l- is live with
    // no reason. Two layers were rebuilt, hence rb/s=2.
    EXPECT_NE(text.find(" L0=rf L1=l- L2=rf rb/s=2 why=L0:first,L2:first detail="), std::string::npos) << text;
}

// Each case expects exactly one of two lines: the invalidation when the water is in or near the
// view, the skip notice when it is not. Testing for equality with inView also checks that the
// other line is absent.
TEST_F(PlayfieldFrame, AnimatedGroupOnlyInvalidatesWhenInOrNearTheView) {
    setPlayfieldLayerCacheExperiment(false);
    struct Case {
        int x, y;
        bool inView;
    } cases[] = {{86, 63, true}, {110, 80, false}};
    for (const Case& c : cases) {
        moveTo(c.x, c.y);
        fs::remove(logs.path() / "playfield_perf.log");
        // The flags outlive the deleted file. Left set, they would keep the header and the skip
        // line out of the second case's log.
        timing.log.headerWritten = false;
        timing.skipAnimWritten = false;
        // The first frame settles the new position; the second comes a full second later, so that
        // the group changes while the view stands still.
        frame(1000);
        frame(1000);  // the water group ticks
        const std::string text = log();
        EXPECT_EQ(text.find("INVALIDATE reason=anim yesanim group=\"Water\" img=2") != std::string::npos, c.inView)
            << text;
        EXPECT_EQ(text.find("INVALIDATE skip anim (not in view) map=50") != std::string::npos, !c.inView) << text;
    }
}

// Only whole periods are taken and the rest is kept for later: 1200 - 1000 = 200 ms is 4 x 44 with
// 24 left, so the time moves to 1176, not 1200. 30 + 2 steps wraps to 0. After a long gap the time
// also advances by just the 4 counted steps, so it stays behind the clock.
TEST_F(PlayfieldFrame, CausticsStepByWhole44MsPeriodsAndDrawOnWater) {
    struct Case {
        int counter;
        std::uint64_t stepTime, now;
        int wantCounter;
        std::uint64_t wantStepTime;
    } cases[] = {
        {0, 0, 5000, 0, 5000},       // the first call notes the time
        {0, 1000, 1200, 4, 1176},    // 4 steps, not 5
        {30, 1000, 1043, 30, 1000},  // not yet
        {30, 1000, 1100, 0, 1088},   // wraps at 32
        {5, 1000, 100000, 9, 1176},  // clamped to 4
    };
    for (const Case& c : cases) {
        KivaWaterCaustics w{c.counter, c.stepTime};
        stepWaterCaustics(w, c.now);
        EXPECT_EQ(w.counter, c.wantCounter) << c.now;
        EXPECT_EQ(w.stepTimeMs, c.wantStepTime) << c.now;
    }
    // The pond by the crossing gets the caustic's light pixels on some frame.
    moveTo(80, 67);
    bool lit = false;
    // By the rule above 200 ms is worth 4 counts, so eight frames spread over the cycle of 32. A
    // single frame with a light pixel is enough.
    for (int i = 0; i < 8 && !lit; ++i) {
        frame(200);
        const sf::Image image = target.getTexture().copyToImage();
        const sf::FloatRect v = cameraViewRect(camera, 10, 10);
        for (int py = 0; py < 20 && !lit; ++py)
            for (int px = 0; px < 20 && !lit; ++px) {
                const sf::Color p = image.getPixel(static_cast<unsigned>(79 * 20 + px - v.left),
                                                   static_cast<unsigned>(67 * 20 + py - v.top));
                lit = p.r > 120 && p.b > 220;
            }
    }
    EXPECT_TRUE(lit);
}

TEST_F(PlayfieldFrame, RenderModeOnePutsLayerTwoOverFiguresButUnderNamesAndBars) {
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile((root->path() / "tga" / "menuimg" / "fonts" / "DejaVuSans.ttf").string()));
    ctx.font = &font;
    ctx.fontReady = true;
    KivaVrEntity orla;
    orla.id = 5;
    orla.name = "Orla";
    orla.tileX = 86;
    orla.tileY = 60;
    orla.hp = 50;
    orla.maxHp = 100;
    // An opaque roof of road art over the figure, its name and its bar.
    const std::uint16_t road = map.layers[0][static_cast<std::size_t>(63 * map.width + 83)];
    // The block spans rows 54 to 61, reaching six rows above the figure's tile at row 60 to take
    // in the name and bar. A value of 0 empties the same cells for the open-ground cases.
    const auto roof = [&](std::uint16_t value) {
        for (int y = 54; y <= 61; ++y)
            for (int x = 83; x <= 89; ++x) map.layers[2][static_cast<std::size_t>(y * map.width + x)] = value;
    };
    // The entity list is emptied first, so the shots with and without the figure do not depend on
    // the order they are taken in.
    const auto shot = [&](bool withFigure) {
        world.entities.clear();
        if (withFigure) world.entities.push_back(orla);
        frame();
        return target.getTexture().copyToImage();
    };
    // Only exact matches count, so text edges blended with the background drop out; the limits
    // used below are therefore low.
    const auto count = [](const sf::Image& image, sf::Color colour) {
        int n = 0;
        for (unsigned y = 0; y < image.getSize().y; ++y)
            for (unsigned x = 0; x < image.getSize().x; ++x) n += image.getPixel(x, y) == colour ? 1 : 0;
        return n;
    };
    // The figure's own cell looks as it would without the figure.
    const auto bodyHidden = [&](const sf::Image& with, const sf::Image& without) {
        const sf::FloatRect v = cameraViewRect(camera, 10, 10);
        for (unsigned dy = 0; dy < 20; ++dy)
            for (unsigned dx = 0; dx < 20; ++dx) {
                const unsigned x = static_cast<unsigned>(86 * 20 - v.left) + dx;
                const unsigned y = static_cast<unsigned>(60 * 20 - v.top) + dy;
                if (with.getPixel(x, y) != without.getPixel(x, y)) return false;
            }
        return true;
    };
    const sf::Color bar(220, 30, 30), name(100, 255, 120);
    struct Case {
        int renderMode;
        bool roofed;
        bool labelsShow, bodyCovered;
    } cases[] = {
        {0, false, true, false},  // the figure, its name and bar on open ground
        {1, false, true, false},
        {0, true, false, true},  // layer 2 over everything
        {1, true, true, true},   // layer 2 over the figure only
    };
    for (const Case& c : cases) {
        // Names the case in a failure as two digits, mode then roof: 11 is render mode 1 with the
        // roof.
        SCOPED_TRACE(c.renderMode * 10 + (c.roofed ? 1 : 0));
        applySetting("playfield_render_mode", c.renderMode ? "1" : "0");
        roof(c.roofed ? road : 0);
        const sf::Image without = shot(false);
        const sf::Image with = shot(true);
        EXPECT_EQ(count(with, bar) > 20, c.labelsShow);
        EXPECT_EQ(count(with, name) > 5, c.labelsShow);
        EXPECT_EQ(bodyHidden(with, without), c.bodyCovered);
    }
}

TEST_F(PlayfieldFrame, AnimatedTilesOverTheBuffersLookAsLiveDrawing) {
    for (int l = 0; l < 3; ++l) setPlayfieldLayerCache(l, true);
    moveTo(80, 67);  // the pond's animated water in view
    frame();
    // The first frame fills the buffers; this one reuses them at the same moment, so the picture
    // compared below comes from kept buffers with the animated tiles drawn over them.
    frame(0);
    EXPECT_EQ(timing.ring[(timing.writeIndex + timing.ring.size() - 1) % timing.ring.size()].marks,
              (std::array<char, 3>{'b', 'b', 'b'}));
    const sf::Image buffered = target.getTexture().copyToImage();
    for (int l = 0; l < 3; ++l) setPlayfieldLayerCache(l, false);  // every layer live, same order
    frame(0);
    const sf::Image live = target.getTexture().copyToImage();
    int differing = 0;
    for (unsigned y = 0; y < live.getSize().y; ++y)
        for (unsigned x = 0; x < live.getSize().x; ++x)
            differing += near(live.getPixel(x, y), buffered.getPixel(x, y), 2) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

// A rebuilt buffer draws its cells texture by texture: where an image larger
// than a cell reaches over its neighbours, what lies over what stays as the
// cells drawn one by one lay it.
TEST_F(PlayfieldFrame, ABufferLaysOverlappingImagesAsTheCellsDrawnOneByOne) {
    std::vector<std::uint16_t> small, big;
    for (int l = 0; l < 3; ++l)
        for (std::uint16_t v : map.layers[static_cast<std::size_t>(l)]) {
            // Only still images with a texture are sorted into the two lists, since missing art
            // would leave holes with no overlap to check.
            if (v == 0 || isAnimatedTileImage(v - 1) || !mapImageTexture(textures, v - 1)) continue;
            const sf::Vector2i size = mapImageSize(textures, v - 1);
            std::vector<std::uint16_t>& kind = size.x > 20 || size.y > 20 ? big : small;
            if (std::find(kind.begin(), kind.end(), v) == kind.end()) kind.push_back(v);
        }
    ASSERT_GE(small.size(), 2u);
    ASSERT_GE(big.size(), 2u);
    for (int cy = 0; cy < map.height; ++cy)
        for (int cx = 0; cx < map.width; ++cx) {
            // Large images go to one cell in seven of every row: columns 0, 7, 14 in row 0 and 3,
            // 10, 17 in row 1 (3 x 3 + 5 = 14). The cells between them hold small images that they
            // can reach over.
            const std::vector<std::uint16_t>& kind = (cx * 3 + cy * 5) % 7 == 0 ? big : small;
            map.layers[0][static_cast<std::size_t>(cy * map.width + cx)] =
                kind[static_cast<std::size_t>((cx * 7 + cy * 13 + cx * cy) % static_cast<int>(kind.size()))];
        }
    setPlayfieldLayerCache(0, true);
    moveTo(30, 30);
    // The mark confirms that the buffer was rebuilt in this very frame, and the l below that the
    // comparison picture was drawn live.
    EXPECT_EQ(frame().marks[0], 'r');
    const sf::Image buffered = target.getTexture().copyToImage();
    setPlayfieldLayerCache(0, false);
    EXPECT_EQ(frame(0).marks[0], 'l');
    const sf::Image live = target.getTexture().copyToImage();
    int differing = 0;
    for (unsigned y = 0; y < live.getSize().y; ++y)
        for (unsigned x = 0; x < live.getSize().x; ++x)
            differing += near(live.getPixel(x, y), buffered.getPixel(x, y), 2) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

TEST_F(PlayfieldFrame, MissingArtIsSkippedAndALogThatCannotBeOpenedLosesOnlyTheLine) {
    map.layers[0][static_cast<std::size_t>(63 * map.width + 84)] = 61;  // image 60: no file, size 0
    textures.waterCausticsLoaded = false;
    // A folder with the log's name stands where the file should go, so opening the log for writing
    // fails on both frames.
    fs::create_directories(logs.path() / "playfield_perf.log");
    frame();
    frame();
    // Both frames are still entered in the ring, which does not depend on the file.
    EXPECT_EQ(timing.count, 2u);
    // With its image skipped, the cell shows the plain background colour, while its neighbour (83,
    // 63) is drawn as usual.
    EXPECT_EQ(pixelOfCell(84, 63), sf::Color(30, 30, 36, 255));
    EXPECT_TRUE(isDemoEarthPixel(pixelOfCell(83, 63)));
}

}  // namespace
