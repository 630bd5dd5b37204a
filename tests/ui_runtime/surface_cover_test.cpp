#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>

#include "ui/runtime/surface_cover.hpp"

namespace {

sf::Image clearImage(unsigned w, unsigned h) {
    sf::Image image;
    image.create(w, h, sf::Color(0, 0, 0, 0));
    return image;
}

void paint(sf::Image& image, const sf::IntRect& r, sf::Color c) {
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) image.setPixel(x, y, c);
}

long area(const std::vector<sf::IntRect>& rects) {
    long a = 0;
    for (const auto& r : rects) a += static_cast<long>(r.width) * r.height;
    return a;
}

}  // namespace

// Only full alpha counts; one pixel short of it, or a rectangle narrower
// than the least side, is left out; touching opaque areas of different
// widths come out as separate rectangles that do not overlap.
TEST(SurfaceCover, OpaqueRectsHoldOnlyFullAlpha) {
    sf::Image image = clearImage(100, 80);
    paint(image, {0, 0, 100, 80}, sf::Color(10, 20, 30, 235));
    paint(image, {10, 10, 40, 30}, sf::Color(1, 2, 3, 255));
    paint(image, {10, 40, 20, 20}, sf::Color(1, 2, 3, 255));
    paint(image, {60, 10, 30, 30}, sf::Color(1, 2, 3, 254));
    paint(image, {60, 50, kOpaqueRectMinSide - 1, 25}, sf::Color(1, 2, 3, 255));
    const auto rects = opaqueRects(image);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], sf::IntRect(10, 10, 40, 30));
    EXPECT_EQ(rects[1], sf::IntRect(10, 40, 20, 20));
    for (const auto& r : rects)
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x) ASSERT_EQ(image.getPixel(x, y).a, 255);

    EXPECT_EQ(opaqueRects(clearImage(1, 1)).size(), 0u);
    sf::Image full = clearImage(300, 300);
    paint(full, {0, 0, 300, 300}, sf::Color(5, 5, 5, 255));
    EXPECT_EQ(opaqueRects(full), std::vector<sf::IntRect>{sf::IntRect(0, 0, 300, 300)});
}

// What is left covers exactly the pieces less the cut, with no overlap.
TEST(SurfaceCover, SubtractingLeavesExactlyTheUncoveredPixels) {
    struct Case {
        const char* what;
        sf::IntRect cut;
        long left;
        std::size_t pieces;
    };
    const sf::IntRect whole(100, 50, 300, 200);
    const Case cases[] = {
        {"inside", {150, 100, 50, 40}, 60000 - 2000, 4},
        {"over a corner", {50, 20, 100, 60}, 60000 - 50 * 30, 2},
        {"across", {0, 100, 600, 20}, 60000 - 300 * 20, 2},
        {"everything", {0, 0, 1000, 1000}, 0, 0},
        {"beside", {400, 50, 10, 10}, 60000, 1},
    };
    for (const Case& c : cases) {
        std::vector<sf::IntRect> pieces{whole};
        ASSERT_TRUE(subtractRect(pieces, c.cut)) << c.what;
        EXPECT_EQ(area(pieces), c.left) << c.what;
        EXPECT_EQ(pieces.size(), c.pieces) << c.what;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_FALSE(pieces[i].intersects(c.cut)) << c.what;
            for (std::size_t j = i + 1; j < pieces.size(); ++j) EXPECT_FALSE(pieces[i].intersects(pieces[j])) << c.what;
        }
    }
}

// A split that would pass the cap leaves the pieces as they were: drawing
// more than needed is right, drawing less is not.
TEST(SurfaceCover, TooManyPiecesKeepsThePiecesWhole) {
    std::vector<sf::IntRect> pieces;
    for (std::size_t i = 0; i < kBlitPiecesMax; ++i) pieces.emplace_back(static_cast<int>(i) * 10, 0, 10, 10);
    const auto before = pieces;
    EXPECT_FALSE(subtractRect(pieces, {0, 2, 10000, 2}));
    EXPECT_EQ(pieces, before);
}

// Each rectangle holds one colour in every pixel, alpha included; a pixel
// one step off in any channel ends a run; rectangles never overlap, and a
// one-colour area narrower than the least side is left to the image.
TEST(SurfaceCover, UniformRectsHoldOneColourEach) {
    const sf::Color ground(30, 34, 44, 235), fill(60, 70, 90, 240), solid(200, 40, 40, 255);
    const sf::Color clear(0, 0, 0, 0);
    sf::Image image = clearImage(120, 100);
    paint(image, {0, 0, 100, 100}, ground);
    paint(image, {10, 10, 30, 30}, fill);
    paint(image, {50, 10, 30, 30}, solid);
    paint(image, {10, 50, 40, 20}, sf::Color(30, 34, 44, 234));        // alpha one off the ground
    paint(image, {60, 50, 20, 20}, sf::Color(31, 34, 44, 235));        // red one off
    paint(image, {60, 75, kOpaqueRectMinSide - 1, 20}, solid);        // too narrow
    const auto rects = uniformRects(image);
    struct Case {
        const char* what;
        sf::IntRect rect;
        sf::Color color;
    };
    const Case cases[] = {
        {"translucent fill", {10, 10, 30, 30}, fill},
        {"opaque fill", {50, 10, 30, 30}, solid},
        {"alpha off by one", {10, 50, 40, 20}, sf::Color(30, 34, 44, 234)},
        {"red off by one", {60, 50, 20, 20}, sf::Color(31, 34, 44, 235)},
        {"clear right margin", {100, 0, 20, 100}, clear},
    };
    for (const Case& c : cases) {
        const auto it = std::find_if(rects.begin(), rects.end(), [&](const KivaUiUniformRect& u) { return u.rect == c.rect; });
        ASSERT_NE(it, rects.end()) << c.what;
        EXPECT_EQ(it->color, c.color) << c.what;
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const KivaUiUniformRect& u = rects[i];
        EXPECT_GE(std::min(u.rect.width, u.rect.height), kOpaqueRectMinSide);
        for (int y = u.rect.top; y < u.rect.top + u.rect.height; ++y)
            for (int x = u.rect.left; x < u.rect.left + u.rect.width; ++x) ASSERT_EQ(image.getPixel(x, y), u.color);
        for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(u.rect.intersects(rects[j].rect));
    }
    // The ground around the fills is found too, in pieces of its own colour.
    long ground_area = 0;
    for (const auto& u : rects)
        if (u.color == ground) ground_area += static_cast<long>(u.rect.width) * u.rect.height;
    EXPECT_GT(ground_area, 0);

    EXPECT_TRUE(uniformRects(clearImage(1, 1)).empty());
    sf::Image full = clearImage(300, 300);
    paint(full, {0, 0, 300, 300}, ground);
    ASSERT_EQ(uniformRects(full).size(), 1u);
    EXPECT_EQ(uniformRects(full)[0].rect, sf::IntRect(0, 0, 300, 300));
}
