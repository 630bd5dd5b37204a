// Button faces in the running game: a button whose art is drawn hides its
// label and border when the zone asks so; one whose art file is missing
// keeps both, so it never shows as an empty box.
#include "app_script.hpp"

#include "base/logical_screen.hpp"

#include <SFML/Graphics/Image.hpp>

#include <filesystem>

using namespace tavri::test;

namespace {

using ButtonFaceTest = DemoRootAppTest;

// Puts two bordered, labelled buttons into the running client, one with an art file written by the
// test and one naming a file nobody writes, then reads the screenshot's pixels back. The script's
// steps hand the two rectangles, the image and its scale to the test through locals, and the pixel
// checks run once the script has ended.
const sf::Color kArt(30, 40, 160);
const sf::Color kOutline(120, 130, 150);

bool writeArt(const std::filesystem::path& root) {
    sf::Image art;
    // A single flat colour lets one sampled pixel stand for the whole picture.
    art.create(40, 40, kArt);
    std::filesystem::create_directories(root / "tga" / "menuimg");
    return art.saveToFile((root / "tga" / "menuimg" / "probe_face_art.png").string());
}

// A bordered button with a white label that hides both over its art.
KivaUiZoneDefinition faceZone(const std::string& name, float y, const std::string& graphic) {
    KivaUiZoneDefinition z = probeZone(name, y, KivaUiZoneKind::button);
    z.graphic = graphic;
    // White on purpose: hasLabel looks for channels above 200, which neither kArt (30, 40, 160)
    // nor kOutline (120, 130, 150) reaches.
    z.label = "WWWW";
    z.font_px = 16;
    z.text_color = KivaUiColor{255, 255, 255, true, 255};
    z.show_borders = true;
    z.label_without_graphic = true;
    z.border_without_graphic = true;
    return z;
}

bool openFaceProbe(KivaApplication& app) {
    KivaUiWindowDefinition w;
    w.system_name = "face_probe";
    w.placement = KivaUiWindowPlacement::bottom_right;
    w.width = 220;
    w.height = 90;
    // With no border on the window itself, an outline-coloured pixel beside a zone speaks for that
    // zone.
    w.show_borders = false;
    w.zones = {faceZone("drawn", 10, "probe_face_art.png"), faceZone("missing", 50, "probe_face_missing.png")};
    return addAndOpenWindow(app, w);
}

// Takes points in logical units and multiplies by scale to reach image pixels: at scale 2, x =
// 10.5 reads column 21. The point must lie inside the image, since getPixel does not check it.
struct Shot {
    sf::Image image;
    sf::Vector2f scale{1.f, 1.f};
    sf::Color at(float x, float y) const {
        return image.getPixel(static_cast<unsigned>(x * scale.x), static_cast<unsigned>(y * scale.y));
    }
    // Some pixel inside the zone is nearly white: the label.
    bool hasLabel(const sf::FloatRect& r) const {
        // The two-unit inset keeps the border out of the search. A zone no more than four units
        // high or wide has nothing to scan and counts as unlabelled.
        for (float y = r.top + 2.f; y < r.top + r.height - 2.f; y += 1.f)
            for (float x = r.left + 2.f; x < r.left + r.width - 2.f; x += 1.f) {
                const sf::Color c = at(x, y);
                if (c.r > 200 && c.g > 200 && c.b > 200) return true;
            }
        return false;
    }
};

TEST_F(ButtonFaceTest, ArtHidesTheLabelAndBorderButAMissingArtFileKeepsThem) {
    Shot shot;
    sf::FloatRect drawn, missing;
    bool done = false;
    const int status = runAppScript({[](KivaApplication& app) {
                                         // Written before the window is opened, so the file exists
                                         // when the button is first drawn. The step repeats until
                                         // the game is entered, and writing the file again does no
                                         // harm.
                                         EXPECT_TRUE(writeArt(app.dataRoot));
                                         if (!app.inGame) {
                                             setTextFieldText(app.signIn.accountField, "");
                                             pressKey(app, sf::Keyboard::Num1);
                                             return false;
                                         }
                                         return openFaceProbe(app);
                                     },
                                     [](KivaApplication&) { return true; },
                                     [&](KivaApplication& app) {
                                         drawn = zoneRectOf(app, "face_probe", "drawn");
                                         missing = zoneRectOf(app, "face_probe", "missing");
                                         shot.image = screenshot(app, "button_faces.png");
                                         const sf::Vector2u size = app.window->getSize();
                                         const sf::Vector2u logical = logicalTargetSize(*app.window);
                                         shot.scale = {static_cast<float>(size.x) / static_cast<float>(logical.x),
                                                       static_cast<float>(size.y) / static_cast<float>(logical.y)};
                                         return true;
                                     }},
                                    300, &done);
    EXPECT_EQ(status, 0);
    // Without a finished script the image may be empty, and the pixel reads below would fall
    // outside it.
    ASSERT_TRUE(done);
    const float midDrawn = drawn.top + drawn.height / 2.f, midMissing = missing.top + missing.height / 2.f;
    EXPECT_TRUE(near(shot.at(drawn.left + 4.f, midDrawn), kArt, 6));
    EXPECT_FALSE(shot.hasLabel(drawn));
    // The border lies just outside the zone's rectangle, hence one unit left of it; the same spot
    // on the other button must show the outline.
    EXPECT_FALSE(near(shot.at(drawn.left - 1.f, midDrawn), kOutline, 6));

    EXPECT_TRUE(shot.hasLabel(missing));
    EXPECT_TRUE(near(shot.at(missing.left - 1.f, midMissing), kOutline, 6));
}

}  // namespace
