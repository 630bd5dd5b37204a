// A window's background graphic in the running game: one that scales with
// its window follows a resize made with the mouse, as the interface editor
// shows it; one that does not keeps its own size. A zone's picture stays
// inside its zone however large it is or far it is moved.
#include "app_script.hpp"

#include "base/logical_screen.hpp"
#include "ui/runtime/runtime.hpp"

#include <SFML/Graphics/Image.hpp>

#include <filesystem>

using namespace tavri::test;

namespace {

using WindowGraphicTest = DemoRootAppTest;

const sf::Color kLeft(200, 30, 30);
const sf::Color kRight(30, 40, 210);

// 100 x 100 art: red on its left half, blue on its right half.
bool writeArt(const std::filesystem::path& root) {
    sf::Image art;
    art.create(100, 100, kLeft);
    for (unsigned y = 0; y < 100; ++y)
        for (unsigned x = 50; x < 100; ++x) art.setPixel(x, y, kRight);
    std::filesystem::create_directories(root / "tga" / "menuimg");
    return art.saveToFile((root / "tga" / "menuimg" / "probe_scaled_art.png").string());
}

KivaUiWindowDefinition artWindow(bool scaleWithWindow) {
    KivaUiWindowDefinition w;
    w.system_name = "graphic_probe";
    w.width = 100;
    w.height = 100;
    w.min_w = 100;
    w.min_h = 100;
    w.resizable = true;
    w.show_borders = false;
    w.bg_color = {};
    // Placed at its top left at its own size (a bare path would fill the window).
    w.graphic = "probe_scaled_art.png|0,0,100,100|tl";
    w.graphic_scale_with_window = scaleWithWindow;
    return w;
}

void moveTo(KivaApplication& app, int x, int y) {
    sf::Event e;
    e.type = sf::Event::MouseMoved;
    e.mouseMove = {x, y};
    sendEvent(app, e);
}

// The colours the frame after the resize shows at two points of the resized
// window: A (60, 50) lies on the left half of the art stretched to 200 x
// 200 and on the right half of the art at its own size; B (150, 150) lies
// on the stretched art only.
struct Seen {
    sf::FloatRect rect;
    sf::Color a, b;
};

sf::Color colourAt(const sf::Image& shot, KivaApplication& app, float x, float y) {
    const sf::Vector2u window = app.window->getSize();
    const sf::Vector2u logical = logicalTargetSize(*app.window);
    const float sx = static_cast<float>(window.x) / static_cast<float>(logical.x);
    const float sy = static_cast<float>(window.y) / static_cast<float>(logical.y);
    return shot.getPixel(static_cast<unsigned>(x * sx), static_cast<unsigned>(y * sy));
}

// Opens the window, drags its bottom-right corner 100 pixels right and down
// and looks at the frame drawn afterwards.
Seen resizeAndLook(bool scaleWithWindow) {
    Seen seen;
    bool done = false;
    const int status = runAppScript(
        {[](KivaApplication& app) {
             EXPECT_TRUE(writeArt(app.dataRoot));
             setTextFieldText(app.signIn.accountField, "");
             pressKey(app, sf::Keyboard::Num1);
             return app.inGame;
         },
         [&](KivaApplication& app) { return addAndOpenWindow(app, artWindow(scaleWithWindow)); },
         [&](KivaApplication& app) {
             const sf::FloatRect r = app.runtime.windows[findWindowIndex(app.runtime, "graphic_probe")].rect;
             EXPECT_EQ(r.width, 100.f);
             const int x = static_cast<int>(r.left + r.width) - 2, y = static_cast<int>(r.top + r.height) - 2;
             pressAt(app, x, y, false);
             moveTo(app, x + 100, y + 100);
             releaseAt(app, x + 100, y + 100);
             return true;
         },
         [&](KivaApplication& app) {
             seen.rect = app.runtime.windows[findWindowIndex(app.runtime, "graphic_probe")].rect;
             const sf::Image shot =
                 screenshot(app, scaleWithWindow ? "window_graphic_scaled.png" : "window_graphic_native.png");
             seen.a = colourAt(shot, app, seen.rect.left + 60.f, seen.rect.top + 50.f);
             seen.b = colourAt(shot, app, seen.rect.left + 150.f, seen.rect.top + 150.f);
             done = true;
             return true;
         }},
        120);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    return seen;
}

TEST_F(WindowGraphicTest, AGraphicThatScalesWithItsWindowFollowsAResize) {
    const Seen seen = resizeAndLook(true);
    EXPECT_EQ(seen.rect.width, 200.f);
    EXPECT_EQ(seen.rect.height, 200.f);
    EXPECT_TRUE(near(seen.a, kLeft, 12)) << "the art's left half fills the window's left half";
    EXPECT_TRUE(near(seen.b, kRight, 12)) << "the art reaches the resized window's far corner";
}

TEST_F(WindowGraphicTest, AGraphicOfItsOwnSizeStaysSoAfterAResize) {
    const Seen seen = resizeAndLook(false);
    EXPECT_EQ(seen.rect.width, 200.f);
    EXPECT_TRUE(near(seen.a, kRight, 12));
    EXPECT_FALSE(near(seen.b, kRight, 40));
    EXPECT_FALSE(near(seen.b, kLeft, 40));
}

// A 40 x 40 zone at (20, 40) of a 160 x 120 window, showing `graphic`,
// with an empty neighbour right of it.
KivaUiWindowDefinition zoneArtWindow(const std::string& graphic) {
    KivaUiWindowDefinition w = groundedWindow("zone_clip_probe", {300.f, 200.f, 160.f, 120.f}, {20, 90, 30});
    KivaUiZoneDefinition art = probeZone("art", 40.f, KivaUiZoneKind::game_param);
    art.w = 40;
    art.h = 40;
    art.show_borders = false;
    art.graphic = graphic;
    KivaUiZoneDefinition neighbour = probeZone("neighbour", 40.f, KivaUiZoneKind::game_param);
    neighbour.x = 60;
    neighbour.w = 40;
    neighbour.h = 40;
    neighbour.show_borders = false;
    w.zones = {art, neighbour};
    return w;
}

TEST_F(WindowGraphicTest, AZonesPictureIsClippedToItsZone) {
    struct Case {
        const char* what;
        const char* graphic;
        float insideX;  // a point of the zone the picture covers, from the zone's left
    };
    // The art is red on its left half: a 100 x 100 picture placed at the
    // zone's corner, and a red 20 x 20 piece of it moved 30 pixels right.
    const Case cases[] = {{"larger than its zone", "probe_scaled_art.png|0,0,100,100|tl", 10.f},
                          {"moved by an offset", "probe_scaled_art.png|0,0,20,20|tl|30,0", 35.f}};
    for (const Case& c : cases) {
        sf::Color inside, neighbour, below;
        bool done = false;
        const int status =
            runAppScript({[](KivaApplication& app) {
                              EXPECT_TRUE(writeArt(app.dataRoot));
                              setTextFieldText(app.signIn.accountField, "");
                              pressKey(app, sf::Keyboard::Num1);
                              return app.inGame;
                          },
                          [&](KivaApplication& app) { return addAndOpenWindow(app, zoneArtWindow(c.graphic)); },
                          [](KivaApplication&) { return true; },
                          [&](KivaApplication& app) {
                              const sf::FloatRect z = zoneRectOf(app, "zone_clip_probe", "art");
                              const sf::Image shot = screenshot(app, "zone_graphic_clip.png");
                              inside = colourAt(shot, app, z.left + c.insideX, z.top + 10.f);
                              neighbour = colourAt(shot, app, z.left + z.width + 5.f, z.top + 10.f);
                              below = colourAt(shot, app, z.left + 10.f, z.top + z.height + 5.f);
                              done = true;
                              return true;
                          }},
                         120);
        EXPECT_EQ(status, 0) << c.what;
        ASSERT_TRUE(done) << c.what;
        EXPECT_TRUE(near(inside, kLeft, 12)) << c.what << ": the picture shows inside its zone";
        EXPECT_FALSE(near(neighbour, kLeft, 40)) << c.what << ": nothing of it right of the zone";
        EXPECT_FALSE(near(below, kLeft, 40) || near(below, kRight, 40)) << c.what << ": nothing of it below the zone";
    }
}

}  // namespace
