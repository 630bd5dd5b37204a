#include "world/item_sprite_cleanup.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

namespace {

sf::Image one(sf::Color c) {
    sf::Image img;
    img.create(1, 1, c);
    return img;
}

TEST(ItemSpriteCleanup, FringeRules) {
    struct Case {
        sf::Color in;
        bool flag;
        sf::Color out;
    };
    const Case cases[] = {
        {{9, 9, 9, 0}, false, {0, 0, 0, 0}},          // transparent colour is always zeroed
        {{10, 60, 20, 40}, true, {0, 0, 0, 0}},       // faint green fringe
        {{10, 60, 20, 40}, false, {10, 60, 20, 40}},  // kept without the flag
        {{10, 60, 20, 48}, true, {10, 60, 20, 48}},   // not faint enough
        {{50, 54, 20, 10}, true, {50, 54, 20, 10}},   // green not far enough ahead
    };
    for (const auto& c : cases) {
        sf::Image img = one(c.in);
        sanitizeItemFringe(img, c.flag);
        EXPECT_EQ(img.getPixel(0, 0), c.out);
    }
}

TEST(ItemSpriteCleanup, GreenSpillStrengthIsClamped) {
    // A lone green pixel is an edge pixel (its neighbours are transparent).
    // Strength 150 acts as 100: E = 2, G = 32; excess 3 and green 40 vanish.
    // Strength -5 acts as 0: E = 16, G = 58; the same pixel stays.
    auto spill = [](int strength) {
        sf::Image img;
        img.create(3, 3, sf::Color(0, 0, 0, 0));
        img.setPixel(1, 1, sf::Color(37, 40, 30, 255));
        removeItemGreenSpill(img, 1, strength);
        return img.getPixel(1, 1).a;
    };
    EXPECT_EQ(spill(150), 0);
    EXPECT_EQ(spill(100), 0);
    EXPECT_EQ(spill(-5), 255);

    sf::Image img = one(sf::Color(37, 40, 30, 255));
    removeItemGreenSpill(img, 0, 100);
    EXPECT_EQ(img.getPixel(0, 0).a, 255);
}

TEST(ItemSpriteCleanup, DespillAndCutByMode) {
    // Inside an opaque grey block a mildly green pixel (excess 20) is no
    // edge and below the body excess 36: pass 1 keeps it, despill pulls its
    // green down to the larger of red and blue. Mode 1 leaves it alone.
    for (int mode : {1, 2}) {
        sf::Image img;
        img.create(3, 3, sf::Color(100, 100, 100, 255));
        img.setPixel(1, 1, sf::Color(100, 120, 90, 255));
        img.setPixel(0, 0, sf::Color(60, 200, 50, 255));  // strong green: cut in both modes
        removeItemGreenSpill(img, mode, 0);
        EXPECT_EQ(img.getPixel(1, 1), mode == 2 ? sf::Color(100, 100, 90, 255) : sf::Color(100, 120, 90, 255));
        EXPECT_EQ(img.getPixel(0, 0).a, 0);
        EXPECT_EQ(img.getPixel(0, 0).g, 200);  // its colour is kept
    }
}

}  // namespace
