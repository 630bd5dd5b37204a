#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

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
