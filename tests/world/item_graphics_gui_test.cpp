/*
 * Checks how an item sprite is trimmed to its visible pixels and then fitted into a cell. Both
 * tests build small synthetic sheets, clear the shared trim cache first so earlier entries cannot
 * answer, and compare exact rectangles or pixels read back from a render texture.
 */
#include "world/item_graphics.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

namespace {

// The faint pixel is written after the box, so a box at (0, 0) loses its red corner. A 5x5 box
// there still trims to 5x5, because other red pixels remain in row 0 and column 0.
sf::Texture sheetWithVisibleBox(int x, int y, int w, int h) {
    sf::Image img;
    img.create(80, 80, sf::Color(0, 0, 0, 0));
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) img.setPixel(xx, yy, sf::Color::Red);
    img.setPixel(0, 0, sf::Color(255, 255, 255, 16));  // alpha 16 is not visible
    sf::Texture t;
    t.loadFromImage(img);
    return t;
}

TEST(ItemGraphics, TrimRectAndCache) {
    clearItemTrimCache();
    sf::Texture t = sheetWithVisibleBox(12, 30, 10, 20);
    const sf::IntRect source(0, 0, 64, 64);
    EXPECT_EQ(itemSpriteTrimRect(t, source, false, 1, 0), source);
    EXPECT_EQ(itemSpriteTrimRect(t, source, true, 1, 0), sf::IntRect(12, 30, 10, 20));
    // Cached by key: a different texture under the same key answers the same.
    sf::Texture other = sheetWithVisibleBox(0, 0, 5, 5);
    EXPECT_EQ(itemSpriteTrimRect(other, source, true, 1, 0), sf::IntRect(12, 30, 10, 20));
    // Key -1 bypasses the entry held under key 1, so this sheet is really scanned.
    EXPECT_EQ(itemSpriteTrimRect(other, source, true, -1, 0), sf::IntRect(0, 0, 5, 5));
    clearItemTrimCache();
    EXPECT_EQ(itemSpriteTrimRect(other, source, true, 1, 0), sf::IntRect(0, 0, 5, 5));
    sf::Texture blank = sheetWithVisibleBox(0, 0, 0, 0);
    // With nothing visible to trim to, the source comes back unchanged.
    EXPECT_EQ(itemSpriteTrimRect(blank, sf::IntRect(10, 10, 30, 30), true, -1, 0), sf::IntRect(10, 10, 30, 30));
    // A source partly outside the texture only scans what is inside.
    EXPECT_EQ(itemSpriteTrimRect(t, sf::IntRect(-10, -10, 200, 200), true, -1, 0), sf::IntRect(12, 30, 10, 20));
}

TEST(ItemGraphics, DrawIntoCell) {
    clearItemTrimCache();
    sf::Texture t = sheetWithVisibleBox(12, 30, 10, 20);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(100, 100));
    target.clear(sf::Color::Black);
    // The 10x20 visible area into a 40x40 cell: scale 2, 10 in from the left.
    EXPECT_TRUE(drawItemSprite(target, t, sf::IntRect(0, 0, 64, 64), sf::FloatRect(20, 20, 40, 40), sf::Color::White,
                               true, -1, 0));
    // SFML needs display() before the texture is read; copyToImage then takes a snapshot that
    // later draws cannot alter.
    target.display();
    const sf::Image out = target.getTexture().copyToImage();
    // The scaled sprite is 20x40 and covers x 30 to 49, y 20 to 59, so x 29 and 50 must stay
    // black.
    EXPECT_EQ(out.getPixel(29, 30), sf::Color::Black);
    EXPECT_EQ(out.getPixel(30, 20), sf::Color::Red);
    EXPECT_EQ(out.getPixel(49, 59), sf::Color::Red);
    EXPECT_EQ(out.getPixel(50, 30), sf::Color::Black);
    EXPECT_FALSE(drawItemSprite(target, t, sf::IntRect(0, 0, 0, 64), sf::FloatRect(0, 0, 40, 40), sf::Color::White,
                                true, -1, 0));
    EXPECT_FALSE(drawItemSprite(target, t, sf::IntRect(0, 0, 64, 64), sf::FloatRect(0, 0, 0, 40), sf::Color::White,
                                true, -1, 0));
    sf::Texture blank = sheetWithVisibleBox(0, 0, 0, 0);
    // True does not promise visible pixels: a blank sheet still counts as drawn.
    EXPECT_TRUE(drawItemSprite(target, blank, sf::IntRect(0, 0, 64, 64), sf::FloatRect(0, 0, 40, 40), sf::Color::White,
                               true, -1, 0));
}

}  // namespace
