#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>

#include "ui/runtime/surfaces/surface_cover.hpp"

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

// Every pixel lands in exactly one part; a plain part holds its one colour in
// every pixel, alpha included (a pixel one step off in any channel is another
// part); one-pixel outlines and gaps go plain, specks (text) are read from
// the image; an image too busy for the part limit keeps only large plain areas.
TEST(SurfaceCover, ImagePartsCoverEachPixelOnce) {
    const sf::Color ground(30, 34, 44, 235), fill(60, 70, 90, 240), solid(200, 40, 40, 255), line(90, 100, 120, 255);
    sf::Image image = clearImage(120, 100);
    paint(image, {0, 0, 100, 100}, ground);
    paint(image, {10, 10, 30, 30}, line);
    paint(image, {11, 11, 28, 28}, fill);
    paint(image, {50, 10, 30, 30}, solid);
    paint(image, {10, 50, 40, 20}, sf::Color(30, 34, 44, 234));  // alpha one off the ground
    paint(image, {60, 50, 20, 20}, sf::Color(31, 34, 44, 235));  // red one off
    for (int y = 80; y < 92; ++y)                                // a word
        for (int x = 10; x < 60; ++x)
            if ((x * 7 + y * 3) % 5 < 2) image.setPixel(x, y, sf::Color(230, 220, 200, static_cast<sf::Uint8>(x * 5)));

    const auto covered = [](const sf::Image& im, const std::vector<KivaUiImagePart>& parts) {
        const unsigned w = im.getSize().x, h = im.getSize().y;
        std::vector<int> count(static_cast<std::size_t>(w) * h, 0);
        for (const KivaUiImagePart& p : parts) {
            EXPECT_TRUE(p.rect.left >= 0 && p.rect.top >= 0 && p.rect.width > 0 && p.rect.height > 0 &&
                        p.rect.left + p.rect.width <= static_cast<int>(w) &&
                        p.rect.top + p.rect.height <= static_cast<int>(h));
            for (int y = p.rect.top; y < p.rect.top + p.rect.height; ++y)
                for (int x = p.rect.left; x < p.rect.left + p.rect.width; ++x) {
                    ++count[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
                    if (p.plain) {
                        EXPECT_EQ(im.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), p.color);
                    }
                }
        }
        return std::all_of(count.begin(), count.end(), [](int c) { return c == 1; });
    };
    const auto parts = imageParts(image);
    EXPECT_TRUE(covered(image, parts));
    const auto plainAt = [&](int x, int y) {
        for (const KivaUiImagePart& p : parts)
            if (p.rect.contains(x, y)) return p.plain;
        return false;
    };
    struct Case {
        const char* what;
        sf::Vector2i at;
        bool plain;
    };
    const Case cases[] = {
        {"translucent fill", {20, 20}, true},
        {"opaque fill", {60, 20}, true},
        {"outline top", {25, 10}, true},
        {"outline left", {10, 25}, true},
        {"alpha off by one", {20, 60}, true},
        {"red off by one", {70, 60}, true},
        {"clear right margin", {110, 50}, true},
        {"speck in the word", {10, 80}, false},
        {"ground between letters", {11, 80}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(plainAt(c.at.x, c.at.y), c.plain) << c.what;

    sf::Image full = clearImage(300, 300);
    paint(full, {0, 0, 300, 300}, ground);
    const auto one = imageParts(full);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].rect, sf::IntRect(0, 0, 300, 300));
    EXPECT_TRUE(one[0].plain);
    EXPECT_TRUE(covered(clearImage(1, 1), imageParts(clearImage(1, 1))));

    // A few odd pixels with nothing else to read: plain runs too, clear ones
    // kept (they draw nothing) so that every pixel stays in one part.
    sf::Image bit = clearImage(60, 40);
    paint(bit, {0, 0, 50, 40}, ground);
    for (int i = 0; i < 9; ++i)
        bit.setPixel(static_cast<unsigned>(20 + i % 3), static_cast<unsigned>(10 + i / 3),
                     i % 2 ? solid : sf::Color::Transparent);
    const auto bitParts = imageParts(bit);
    EXPECT_TRUE(covered(bit, bitParts));
    EXPECT_TRUE(std::all_of(bitParts.begin(), bitParts.end(), [](const KivaUiImagePart& p) { return p.plain; }));

    // Specks 40 pixels apart, shifted on each row, in bands: each row's runs
    // between them are worth plain lines, more parts than the limit.
    sf::Image busy = clearImage(400, 300);
    paint(busy, {0, 0, 400, 300}, ground);
    for (int y = 0; y < 300; ++y) {
        if (y % 40 < 20) continue;
        for (int k = 0; k < 10; ++k)
            busy.setPixel(static_cast<unsigned>((k * 40 + y * 7) % 400), static_cast<unsigned>(y), fill);
    }
    const auto busyParts = imageParts(busy);
    EXPECT_TRUE(covered(busy, busyParts));
    EXPECT_LE(busyParts.size(), kImagePartsMax);
    for (const KivaUiImagePart& p : busyParts)
        if (p.plain) {
            EXPECT_GE(std::min(p.rect.width, p.rect.height), kOpaqueRectMinSide);
        }
    EXPECT_TRUE(std::any_of(busyParts.begin(), busyParts.end(), [](const KivaUiImagePart& p) { return p.plain; }));
}
