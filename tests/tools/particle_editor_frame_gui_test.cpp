// The particle editor's whole frame drawn into a real window over the demo
// map: what a designer sees from the first frame on.
#include "tools/particle_editor/particle_editor_services.hpp"

#include "base/settings.hpp"
#include "render/camera.hpp"
#include "render/figure_frames.hpp"
#include "render/layer_cache.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_art.hpp"
#include "world/map_file.hpp"
#include "world/remote_motion.hpp"
#include "world/texture_store.hpp"
#include "world/world_snapshot.hpp"

#include "support/demo_root.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace tavri::test;

namespace {

// Sets up what the editor draws from: a demo data root, map 50, frame tables for the figures, a
// walking player and a real window to read pixels from. The editor state gets plain pointers to
// these members, so they must outlive it.
class ParticleEditorFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are shared by the whole process. They are reset before and after each test
        // so that neither an earlier test nor this one leaves changed values behind.
        resetSettingsToDefaults();
        root = makeDemoRoot();
        initTextureStore(textures, root->path());
        loadGroupsCatalog(root->path());
        // A fatal failure in SetUp keeps the test body from running, so a missing map or font is
        // reported here and not as wrong pixels.
        ASSERT_TRUE(loadMap(root->path(), 50, map));
        ASSERT_TRUE(font.loadFromFile((root->path() / "tga" / "menuimg" / "fonts" / "DejaVuSans.ttf").string()));
        fillPlayerFrameTable(players);
        fillMonsterFrameTable(monsters);
        // The player stands on tile (64, 48) and is drawn at that cell's centre, half a cell
        // further. The caster is expected at the same 64.5 and 48.5 below.
        walk.tileX = 64;
        walk.tileY = 48;
        walk.drawX = 64.5f;
        walk.drawY = 48.5f;
        walk.facing = 2;
        // Without a border or title bar, the drawing area is meant to match the 1600 x 900 texture
        // that frame() copies it into.
        window.create(sf::VideoMode(1600, 900), "particle editor frame", sf::Style::None);
        openParticleEditor(e, root->path(), {});
        e.map = &map;
        e.textures = &textures;
        e.walk = &walk;
        e.camera = &camera;
        e.figureFrames = players.data();
        e.world = &world;
        e.motion = &motion;
        e.monsterFrames = monsters.data();
        e.layerCaches = &caches;
        // The clock stays fixed, so two frames drawn in a row see the same time and cannot differ
        // through it.
        e.clockSeconds = 3.f;
    }
    void TearDown() override { resetSettingsToDefaults(); }

    // Draws one whole frame and returns its pixels. The window is read before any display() call,
    // so the copy holds what has just been drawn.
    sf::Image frame() {
        const KivaDrawTextFn drawText = [this](std::string_view text, float x, float y, unsigned size, sf::Color colour,
                                               const char*) {
            // The text comes as UTF-8 and has to be decoded; SFML would otherwise read it as
            // single-byte characters in the current locale.
            sf::Text t(sf::String::fromUtf8(text.begin(), text.end()), font, size);
            t.setPosition(x, y);
            t.setFillColor(colour);
            window.draw(t);
        };
        window.clear(sf::Color(30, 30, 36));
        drawParticleEditor(e, window, drawText, &font);
        sf::Texture shot;
        shot.create(1600, 900);
        shot.update(window);
        return shot.copyToImage();
    }

    std::unique_ptr<TempDir> root;
    KivaTextureStore textures;
    KivaMap map;
    KivaWorldSnapshot world;
    KivaMotionTable motion;
    KivaPlayerFrameTable players;
    KivaMonsterFrameTable monsters;
    KivaLocalWalkState walk;
    KivaCamera camera;
    KivaLayerCaches caches;
    sf::Font font;
    sf::RenderWindow window;
    // Declared last and therefore destroyed first, while the map, textures, camera and window that
    // it may refer to still exist.
    KivaParticleEditorState e;
};

// Counts the positions whose colours differ. Both images must have the same size, since b is read
// within a's bounds and getPixel does not check them.
int differingPixels(const sf::Image& a, const sf::Image& b) {
    int n = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x) n += a.getPixel(x, y) != b.getPixel(x, y);
    return n;
}

TEST_F(ParticleEditorFrameTest, TheFirstFrameShowsTheCastersViewAsTheNextDoes) {
    for (const bool mapOn : {true, false}) {
        SCOPED_TRACE(mapOn ? "map on" : "map off");
        e.mapOn = mapOn;
        // Puts the figures and the camera back to an unplaced state on both passes. Otherwise the
        // pass without a map would start from the view that the first pass had already settled.
        e.placedFromPlayer = false;
        e.casterX = e.casterY = e.targetX = e.targetY = 0.f;
        camera = KivaCamera{};
        const sf::Image first = frame();
        // Copied between the two frames, so a camera that moves in the second frame is found even
        // if the pictures happen to be equal.
        const KivaCamera after = camera;
        const sf::Image second = frame();
        EXPECT_EQ(differingPixels(first, second), 0);
        EXPECT_EQ(after.originX, camera.originX);
        EXPECT_EQ(after.originY, camera.originY);
        // The caster's cell is the view's centre.
        const sf::Vector2f centre = cameraCentreTiles(camera);
        // At 20 world pixels a cell, the tolerance of 0.01 is a fifth of a pixel.
        EXPECT_NEAR(centre.x, 64.5f, 0.01f);
        EXPECT_NEAR(centre.y, 48.5f, 0.01f);
    }
}

TEST_F(ParticleEditorFrameTest, TheScreenTheAreaAndItsOutlineFrameTheScaledPreview) {
    const sf::Color screen(24, 26, 32), outline(80, 85, 100);
    // The order matters: the index is the value given to e.background, and each colour must match
    // what the editor fills for it.
    const sf::Color backgrounds[] = {{36, 38, 44}, {12, 12, 16}, {58, 58, 64}, {28, 32, 40}};
    const sf::FloatRect area = previewAreaRect({1600, 900});
    const KivaParticlePreviewViewport vp = computePreviewViewport(area);
    startParticleEditorPreview(e);
    // Half a second of preview in 30 ticks, so that particles have had time to appear. No tick
    // follows, so the eight combinations of map and background show the same moment.
    for (int i = 0; i < 30; ++i) tickParticleEditorPreview(e, 1.f / 60.f);
    for (const bool mapOn : {true, false})
        for (int background = 0; background < 4; ++background) {
            SCOPED_TRACE(std::string(mapOn ? "map on, background " : "map off, background ") +
                         std::to_string(background));
            e.mapOn = mapOn;
            e.background = background;
            const sf::Image shot = frame();
            // Between the list, the area and the panel; the outline on both sides.
            EXPECT_EQ(shot.getPixel(248, 500), screen);
            EXPECT_EQ(shot.getPixel(1240, 500), screen);
            // The area covers the columns from left up to, but not including, left + width. One
            // column before the first and the column at left + width are therefore the nearest
            // ones outside it.
            EXPECT_EQ(shot.getPixel(static_cast<unsigned>(area.left) - 1, 500), outline);
            EXPECT_EQ(shot.getPixel(static_cast<unsigned>(area.left + area.width), 500), outline);
            EXPECT_EQ(shot.getPixel(700, static_cast<unsigned>(area.top) - 1), outline);
            // The area's fill above and below the letterboxed preview, up to it.
            const auto top = static_cast<unsigned>(std::floor(vp.y)) - 1;
            // Rows partly covered by the preview are stepped over. With a preview from 100.4 to
            // 700.3, top is 99 and bottom is 701, both wholly in the fill.
            const auto bottom = static_cast<unsigned>(std::ceil(vp.y + vp.playfieldHeight * vp.scaleY));
            for (const unsigned x :
                 {static_cast<unsigned>(area.left), 700u, static_cast<unsigned>(area.left + area.width) - 1}) {
                EXPECT_EQ(shot.getPixel(x, static_cast<unsigned>(area.top)), backgrounds[background]) << x;
                EXPECT_EQ(shot.getPixel(x, top), backgrounds[background]) << x;
                EXPECT_EQ(shot.getPixel(x, bottom), backgrounds[background]) << x;
            }
            // Inside, the preview's own pixels: the texel nearest to each
            // screen pixel's centre, or one beside it where rounding falls so.
            const sf::Image canvas = e.canvas->getTexture().copyToImage();
            // Looks for the colour in the 3 x 3 texels around the computed one. The range test
            // must come before getPixel, which does not check its coordinates.
            const auto shows = [&](sf::Color c, int cx, int cy) {
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int tx = cx + dx, ty = cy + dy;
                        if (tx >= 0 && ty >= 0 && tx < static_cast<int>(canvas.getSize().x) &&
                            ty < static_cast<int>(canvas.getSize().y) &&
                            canvas.getPixel(static_cast<unsigned>(tx), static_cast<unsigned>(ty)) == c)
                            return true;
                    }
                return false;
            };
            int probed = 0;
            // Steps of 37 and 41 pixels sample the preview instead of reading every pixel.
            // Starting at top + 2 skips the row that may be partly covered: for a preview from
            // 100.4 that is row 101.
            for (unsigned y = top + 2; y < bottom; y += 37)
                for (unsigned x = static_cast<unsigned>(area.left); x < area.left + area.width; x += 41) {
                    // Undoes the viewport: pixel centre, minus the corner, divided by the scale.
                    // With a corner at 250 and a scale of 2, pixel 253 gives 3.5 / 2 = 1.75, texel
                    // 1.
                    const auto cx = static_cast<int>((static_cast<float>(x) + 0.5f - vp.x) / vp.scaleX);
                    const auto cy = static_cast<int>((static_cast<float>(y) + 0.5f - vp.y) / vp.scaleY);
                    ++probed;
                    EXPECT_TRUE(shows(shot.getPixel(x, y), cx, cy)) << x << "," << y;
                }
            // Guards against a wrong layout that would leave the loops with few or no points and
            // so pass without testing anything.
            EXPECT_GT(probed, 300);
        }
}

}  // namespace
