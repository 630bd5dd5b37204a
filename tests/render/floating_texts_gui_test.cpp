// Drawing the floating-text layer: lanes of damage numbers, the outlined
// centre message and reminder, figure marks and ground marks.
#include "base/settings.hpp"
#include "render/figure_marks.hpp"
#include "render/floating_texts.hpp"
#include "support/temp_dir.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Draws parts of the floating-text layer into an off-screen texture and judges the result from the
// pixels read back. Text is found by scanning for colour ranges, because glyph edges are blended,
// while marks are checked at single points against generated images of known colours. Each canvas
// starts as a green that none of the three colour matchers accepts, so a match can only come from
// something drawn.
const sf::Color kBackground(40, 120, 40);

// The load is tried once, but its result is checked on each call, so a missing font fails every
// test that draws text and not just the first.
const sf::Font& dejaVu() {
    static sf::Font font;
    static const bool loaded = font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_TRUE(loaded);
    return font;
}

struct Canvas {
    sf::RenderTexture texture;
    Canvas() {
        EXPECT_TRUE(texture.create(240, 200));
        texture.clear(kBackground);
    }
    // display() has to come before the copy, since SFML updates the texture's contents there. The
    // canvas is not cleared afterwards, so later drawing adds to what is already on it.
    sf::Image shot() {
        texture.display();
        return texture.getTexture().copyToImage();
    }
};

struct Box {
    // These starting values let the first match set both edges. With no match left stays above
    // right, so check count before using the edges.
    int left = 1 << 30, right = -1, count = 0;
};

// Antialiased glyph edges blend with the background; a pixel counts when it
// is clearly the colour.
bool whiteish(sf::Color p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool blackish(sf::Color p) { return p.r < 30 && p.g < 60 && p.b < 30; }  // background g is 120
bool redish(sf::Color p) { return p.r > 180 && p.g < 80 && p.b < 80; }

template <class Match>
Box boxOf(const sf::Image& image, Match match) {
    Box b;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (match(image.getPixel(x, y))) {
                b.left = std::min(b.left, static_cast<int>(x));
                b.right = std::max(b.right, static_cast<int>(x));
                ++b.count;
            }
    return b;
}

TEST(FloatingTextsDraw, SpreadLanesSitAtTwelvePixelSteps) {
    setFloatingDmgSpread(true);
    const struct { int lane, offset; } cases[] = {{0, 0}, {-1, -12}, {1, 12}, {-2, -24}, {2, 24}};
    for (const auto& c : cases) {
        KivaFloatingTextLayer layer;
        // The third value follows the lane as the tick sets it: 20 for lane 0, 18 for lanes -1 and
        // 1, 16 for -2 and 2.
        layer.visible.push_back({5, 8, 20 - 2 * std::abs(c.lane), c.lane});
        // It sits in lane 0, so if it were drawn it would widen the red span and pull the midpoint
        // away from the expected lane.
        layer.visible.push_back({6, 9, 20, 0});  // another entity's number is not drawn
        Canvas canvas;
        drawDamageNumbers(layer, canvas.texture, dejaVu(), 5, 120.f, 100.f);
        const Box red = boxOf(canvas.shot(), redish);
        ASSERT_GT(red.count, 5) << c.lane;
        // Lane -2 should centre on 96 and lane 1 on 132. The tolerance allows for the digit not
        // filling its advance width evenly.
        EXPECT_NEAR((red.left + red.right) / 2.0, 120.0 + c.offset, 1.5) << c.lane;
    }
    resetSettingsToDefaults();
}

TEST(FloatingTextsDraw, TheCentreMessageIsWhiteWithABlackOutlineForThreeSeconds) {
    KivaFloatingTextLayer layer;
    showCentreMessage(layer, "Arena", 10000);
    Canvas canvas;
    // 2999 ms after the message was set, the last millisecond in which it still shows.
    drawCentreMessage(layer, canvas.texture, dejaVu(), 120.f, 100.f, 12999);
    const sf::Image image = canvas.shot();
    const Box white = boxOf(image, whiteish);
    const Box black = boxOf(image, blackish);
    ASSERT_GT(white.count, 20);
    EXPECT_GT(black.count, 20);
    // The outline hugs the letters: one pixel beyond them on each side.
    EXPECT_NEAR(black.left, white.left - 1, 1);
    EXPECT_NEAR(black.right, white.right + 1, 1);
    EXPECT_NEAR((white.left + white.right) / 2.0, 120.0, 1.5);

    // A fresh canvas is needed because the first one still holds the drawn message.
    Canvas later;
    drawCentreMessage(layer, later.texture, dejaVu(), 120.f, 100.f, 13000);
    EXPECT_EQ(boxOf(later.shot(), whiteish).count, 0);
    showCentreMessage(layer, "", 20000);
    // Only 1 ms has passed, so the blank result comes from the empty text and not from the time
    // limit.
    drawCentreMessage(layer, later.texture, dejaVu(), 120.f, 100.f, 20001);
    EXPECT_EQ(boxOf(later.shot(), whiteish).count, 0);
}

TEST(FloatingTextsDraw, TheFreePointsReminderShowsOnlyToALivingPlayerWithPoints) {
    // Points of either kind are enough, but zero hp hides the reminder even when both kinds are
    // there.
    const struct {
        int hp, stat, skill;
        bool shown;
    } cases[] = {{0, 3, 2, false}, {10, 0, 2, true}, {10, 4, 0, true}, {10, 0, 0, false}};
    for (const auto& c : cases) {
        Canvas canvas;
        drawFreePointsReminder(canvas.texture, dejaVu(), 120.f, 100.f, c.hp, c.stat, c.skill);
        const sf::Image image = canvas.shot();
        EXPECT_EQ(boxOf(image, whiteish).count > 0, c.shown) << c.hp << " " << c.stat << " " << c.skill;
        EXPECT_EQ(boxOf(image, blackish).count > 0, c.shown);
    }
}

// A 60 x 60 image whose top-left w x h square is the colour, the rest clear.
void writeImage(const std::filesystem::path& file, int w, int h, sf::Color colour) {
    std::filesystem::create_directories(file.parent_path());
    sf::Image image;
    image.create(60, 60, sf::Color::Transparent);
    // w and h must not exceed 60, as setPixel does no bounds check.
    for (unsigned y = 0; y < static_cast<unsigned>(h); ++y)
        for (unsigned x = 0; x < static_cast<unsigned>(w); ++x) image.setPixel(x, y, colour);
    ASSERT_TRUE(image.saveToFile(file.string()));
}

// Each k from 0 to 15 gives its own red value, 10 to 235, so one pixel tells which image was
// drawn.
sf::Color magicColour(int k) { return sf::Color(static_cast<sf::Uint8>(10 + k * 15), 60, 200); }

TEST(FloatingTextsDraw, FigureMarksStackFixedBlinkThenParalysisAndGroundMarksDrawOnce) {
    tavri::test::TempDir root;
    const auto tga = root.path() / "tga";
    writeImage(tga / "mapimg" / "50.BMP000.png", 60, 60, sf::Color(250, 200, 0));
    // Images 0 to 7 are 40 pixels wide and 8 to 15 are 20, over a 60-pixel base. Stacked in that
    // order, each layer leaves a strip of the one below visible.
    for (int k = 0; k < 16; ++k)
        writeImage(tga / "magicimages" / (std::to_string(k) + ".png"), k < 8 ? 40 : 20, k < 8 ? 40 : 20,
                   magicColour(k));
    writeImage(tga / "mapimg" / "472.BMP000.png", 20, 20, sf::Color(255, 255, 255, 128));
    KivaTextureStore store;
    initTextureStore(store, root.path());

    // The four results fit 16 minus the value, held within 8 to 15: 16 - 3 = 13, while 9 would
    // give 7 and is raised to 8, and -4 would give 20 and is lowered to 15.
    EXPECT_EQ(paralysisMarkImage(3), 13);
    EXPECT_EQ(paralysisMarkImage(1), 15);
    EXPECT_EQ(paralysisMarkImage(9), 8);
    EXPECT_EQ(paralysisMarkImage(-4), 15);

    KivaFloatingTextLayer layer;
    markEntity(layer, 7);
    markEntityBlink(layer, 7);
    addGroundMark(layer, 8, 1);
    // The repeat must not add a second mark, which the half-transparent image would reveal as a
    // brighter pixel.
    addGroundMark(layer, 8, 1);
    addGroundMark(layer, 11, 1);  // outside the visible columns
    Canvas canvas;
    drawFigureMarks(layer, canvas.texture, store, 7, 0.f, 0.f, 3);
    drawFigureMarks(layer, canvas.texture, store, 8, 100.f, 100.f, 0);  // not marked
    drawGroundMarks(layer, canvas.texture, store, 0, 0, 10, 10);
    const sf::Image image = canvas.shot();
    EXPECT_EQ(image.getPixel(50, 50), sf::Color(250, 200, 0));  // map image 50
    EXPECT_EQ(image.getPixel(30, 30), magicColour(0));          // blink phase 0
    EXPECT_EQ(image.getPixel(10, 10), magicColour(13));         // paralysis 3
    EXPECT_EQ(image.getPixel(130, 130), kBackground);
    // Ground cells are 20 pixels wide here, so cell (8, 1) starts at (160, 20) and this point lies
    // 5 pixels inside it, clear of the figure marks.
    const sf::Color once = image.getPixel(165, 25);
    // One layer over red 40 gives about 147; a second would give about 201.
    EXPECT_NEAR(once.r, (40 + 255) / 2, 2);  // half-transparent white laid once
    // Column 11 would start at 220, still on the 240-pixel canvas, so a mark drawn there would be
    // seen.
    EXPECT_EQ(image.getPixel(225, 25), kBackground);
}

}  // namespace
