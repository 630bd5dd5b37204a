/*
 * Checks the text form of a graphic and the geometry worked out from it, without drawing anything.
 * A spec is fields split by bars: path, crop, placement, offset, repeat mode, then optional scale
 * and insets. The tests parse and rewrite specs, list the images on disk, and compare bounds and
 * nine-slice coordinates with hand-worked numbers.
 */
#include "support/temp_dir.hpp"
#include "widgets/graphic_draw.hpp"
#include "widgets/graphic_line.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Parsing must succeed even for empty text and refused paths; those give an empty spec, which
// formats as "".
std::string roundTrip(const std::string& text) {
    KivaGraphicSpec s;
    EXPECT_TRUE(parseGraphicSpec(text, s));
    return formatGraphicSpec(s);
}

TEST(GraphicSpec, ParseAndFormatTable) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The expected text shows how input is repaired. Scale is held to 10..400, so 500 becomes 400
    // and 7 becomes 10, and a scale of 100 is left out when no insets follow. A crop width that is
    // unreadable or too large zeroes the height as well. Placement tl with an all-zero crop turns
    // into fit, and a negative inset becomes 0.
    const Case cases[] = {
        {"bg.png", "tga/menuimg/bg.png|0,0,0,0|fit|0,0|repeat"},
        {"a.png|0,0,32,32|tl|0,0|repeat", "tga/menuimg/a.png|0,0,32,32|tl|0,0|repeat"},
        {"a.png|0,0,0,0|tl|0,0|repeat", "tga/menuimg/a.png|0,0,0,0|fit|0,0|repeat"},
        {"a.png|1,2,x,4|c", "tga/menuimg/a.png|1,2,0,0|c|0,0|repeat"},
        {"a.png|0,0,16,16|nine|5,5|mirror|500|-3,4,4,4", "tga/menuimg/a.png|0,0,16,16|nine|5,5|mirror|400|0,4,4,4"},
        {"a.png|0,0,8,8|tl|0,0|repeat|7", "tga/menuimg/a.png|0,0,8,8|tl|0,0|repeat|10"},
        {"a.png|0,0,8,8|tl|0,0|repeat|abc", "tga/menuimg/a.png|0,0,8,8|tl|0,0|repeat"},
        {"a.png|0,0,8,8|TL", "tga/menuimg/a.png|0,0,8,8|tl|0,0|repeat"},
        {"a.png|0,0,8,8|exact|", "tga/menuimg/a.png|0,0,8,8|exact|0,0|repeat"},
        {"  menuimg\\b.png  |0,0,8,8|tile|3,-4|mirror", "tga/menuimg/b.png|0,0,8,8|tile|3,-4|mirror"},
        {"a.png|0,0,8,8|tl|12px,7|repeat", "tga/menuimg/a.png|0,0,8,8|tl|12,7|repeat"},
        {"", ""},
        {"  \t ", ""},
        // Paths that would leave the interface art folder are no graphic.
        {"../../etc/passwd", ""},
        {"tga/menuimg/../secret.png|0,0,1,1|c", ""},
        {"/etc/passwd", ""},
        {"C:\\Windows\\x.png", ""},
        {"a.png|0,0,99999999999,4|c", "tga/menuimg/a.png|0,0,0,0|c|0,0|repeat"},
    };
    for (const Case& c : cases) EXPECT_EQ(roundTrip(c.in), c.out) << c.in;
}

TEST(GraphicSpec, Helpers) {
    EXPECT_EQ(normaliseGraphicPath("tga\\menuimg\\button.png"), "tga/menuimg/button.png");
    EXPECT_EQ(normaliseGraphicPath("menuimg/button.png"), "tga/menuimg/button.png");
    EXPECT_TRUE(graphicUsesNaturalSize("a.png|0,0,8,8|c"));
    EXPECT_FALSE(graphicUsesNaturalSize("a.png"));
    EXPECT_FALSE(graphicUsesNaturalSize(""));
    EXPECT_EQ(describeGraphicSpec("icons/x.png|0,0,1,1|c"), "x.png");
    EXPECT_EQ(describeGraphicSpec(""), "");
    // The starting value 3 shows that a failed parse leaves the output untouched.
    KivaGraphicPlacement p = 3;
    EXPECT_FALSE(parseGraphicPlacement("middle", p));
    EXPECT_EQ(p, 3);
    EXPECT_TRUE(placementUsesScale(0));
    EXPECT_FALSE(placementUsesScale(13));
    EXPECT_FALSE(placementUsesOffset(0));
    EXPECT_TRUE(placementUsesOffset(10));
}

TEST(GraphicSpec, ListMenuImages) {
    tavri::test::TempDir dir;
    // The image folder does not exist yet, and that gives an empty list rather than an error.
    EXPECT_TRUE(listMenuImages(dir.path()).empty());
    namespace fs = std::filesystem;
    // Icons and icons must be two folders, so this needs a file system that tells case apart.
    // b.PNG is left out for its upper-case extension, and c.png for lying outside menuimg.
    for (const char* rel : {"tga/menuimg/icons/a.png", "tga/menuimg/Icons/a.png", "tga/menuimg/b.PNG",
                            "tga/menuimg/z.png", "tga/other/c.png"}) {
        fs::create_directories((dir.path() / rel).parent_path());
        // The contents are not image data, since files are listed by name alone.
        std::ofstream(dir.path() / rel) << "x";
    }
    const auto list = listMenuImages(dir.path());
    // Order is by byte value, which puts "Icons" before "icons".
    EXPECT_EQ(list,
              (std::vector<std::string>{"tga/menuimg/Icons/a.png", "tga/menuimg/icons/a.png", "tga/menuimg/z.png"}));
}

TEST(GraphicDraw, BoundsAndNineSliceCoordinates) {
    const sf::FloatRect zone(10, 20, 60, 60);
    auto fa = graphicBounds("a.png|0,0,100,50|fit_aspect|0,0|repeat", zone, std::nullopt, std::nullopt);
    ASSERT_TRUE(fa);
    // The width limits the fit: 60 / 100 = 0.6, so the height is 50 * 0.6 = 30.
    EXPECT_FLOAT_EQ(fa->width, 60);
    EXPECT_FLOAT_EQ(fa->height, 30);
    EXPECT_FLOAT_EQ(fa->left, 10);
    auto anchored = graphicBounds("a.png|0,0,0,0|c|0,0|repeat", zone, std::nullopt, std::nullopt);
    ASSERT_TRUE(anchored);
    // With no crop size there is no natural size to anchor, so the whole zone is used.
    EXPECT_EQ(*anchored, zone);
    EXPECT_FALSE(graphicBounds("", zone, std::nullopt, std::nullopt));
    EXPECT_FALSE(graphicBounds("a.png", {0, 0, 0, 5}, std::nullopt, std::nullopt));
    auto br = graphicBounds("a.png|0,0,20,10|br|0,0|repeat|200", zone, std::nullopt, std::nullopt);
    ASSERT_TRUE(br);
    // Scale 200 doubles the 20 x 10 crop to 40 x 20, which is then set against the zone's
    // bottom-right corner.
    EXPECT_FLOAT_EQ(br->left, 10 + 60 - 40);
    EXPECT_FLOAT_EQ(br->top, 20 + 60 - 20);
    // Design stretch: an exact graphic laid out for 400 x 300 in an 800 x 600 window.
    auto ex =
        graphicBounds("a.png|0,0,50,40|exact|10,10|repeat", {0, 0, 800, 600}, sf::Vector2f(400, 300), std::nullopt);
    ASSERT_TRUE(ex);
    // The window is twice the design size, so offset 10 becomes 20 and width 50 becomes 100.
    EXPECT_FLOAT_EQ(ex->left, 20);
    EXPECT_FLOAT_EQ(ex->width, 100);
    sf::Vector2f pair;
    EXPECT_FALSE(graphicDesignScale("a.png|0,0,5,5|fit", {0, 0, 800, 600}, sf::Vector2f(400, 300), pair));
    EXPECT_TRUE(graphicDesignScale("a.png|0,0,5,5|c", {0, 0, 800, 600}, sf::Vector2f(400, 300), pair));
    EXPECT_FLOAT_EQ(pair.x, 2);
    // A 16 px image with insets 8 drawn 10 wide: destination insets 5 and 5.
    EXPECT_FLOAT_EQ(nineSliceSourceCoord(0, 10, 16, 8, 8), 0);
    // Five destination pixels cover eight source pixels, so 4 maps to 6.4.
    EXPECT_FLOAT_EQ(nineSliceSourceCoord(4, 10, 16, 8, 8), 4.f / 5.f * 8.f);
    EXPECT_FLOAT_EQ(nineSliceSourceCoord(5, 10, 16, 8, 8), 8);
    // The insets fit here and keep their size, so the middle stretches 8 source pixels over 92: 50
    // maps to 4 + 8 * 46 / 92 = 8.
    EXPECT_FLOAT_EQ(nineSliceSourceCoord(50, 100, 16, 4, 4), 4 + 8 * (50 - 4) / 92.f);
}

}  // namespace
