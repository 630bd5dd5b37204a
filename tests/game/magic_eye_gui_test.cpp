// The magic-eye view and the map panels over a real whole-map image: where
// sightings are stored, and which of them each map zone draws.
#include "base/text_util.hpp"
#include "render/magic_eye.hpp"
#include "game/events/map_panels.hpp"
#include "world/map_file.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Points = std::vector<sf::Vector2i>;
const sf::Color kSighting(255, 90, 90), kPlayer(255, 80, 60), kBack(0, 0, 0);

KivaMap mapWithImage(int width, int height, unsigned tw, unsigned th) {
    KivaMap map;
    map.width = width;
    map.height = height;
    sf::Image picture;
    picture.create(tw, th, sf::Color(20, 40, 90));
    map.fullImage.emplace();
    map.fullImageLoaded = map.fullImage->loadFromImage(picture);
    return map;
}

TEST(MagicEyeOverImage, SightingsAreRelativeToTheMinimapWindowOrAbsolute) {
    const KivaMap map = mapWithImage(400, 400, 400, 400);
    ASSERT_TRUE(map.fullImageLoaded);
    EXPECT_EQ(magicEyeOriginTile(map, {200.5f, 200.5f}), sf::Vector2i(160, 160));
    EXPECT_EQ(magicEyeOriginTile(map, {10.5f, 10.5f}), sf::Vector2i(0, 0));
    const KivaMagicEyeContext context{nullptr, &map, {200.5f, 200.5f}};
    EXPECT_EQ(buildMagicEyeWords("dem vix", context), "dem vix160:160");

    const struct {
        const char* body;
        Points stored;
    } cases[] = {
        {"5:7:79:0", {{165, 167}, {239, 160}}},
        {"5:7:80:3", {{5, 7}, {80, 3}}},
        {"5:7:-1:3", {{5, 7}, {-1, 3}}},
        {"-9:-9:99999:400", {{-9, -9}, {99999, 400}}},  // off the map, stored as they came
        {"1:2:x:3", {{161, 162}}},
    };
    KivaMagicEyeView view;
    for (const auto& c : cases) {
        view.moveExpireAtMs = 77;
        applyMagicEye(view, c.body, map, {200.5f, 200.5f}, 1234);
        EXPECT_EQ(view.points, c.stored) << c.body;
        EXPECT_EQ(view.receivedAtMs, 1234u);
        EXPECT_EQ(view.moveExpireAtMs, 0u);  // a new event disarms the expiry
    }
    applyMagicEye(view, "junk", map, {200.5f, 200.5f}, 99);
    EXPECT_TRUE(view.points.empty());
    EXPECT_EQ(view.receivedAtMs, 0u);

    std::string many;
    for (int i = 0; i < 4000; ++i) many += std::to_string(i % 80) + ":" + std::to_string(i % 7) + ":";
    applyMagicEye(view, many, map, {10.5f, 10.5f}, 5);
    ASSERT_EQ(view.points.size(), 4000u);
    EXPECT_EQ(view.points[79], sf::Vector2i(79, 2));
}

TEST(MagicEyeOverImage, MapsOneTileWideOrNoneCountAsOneTile) {
    for (const int width : {0, 1}) {
        const KivaMap map = mapWithImage(width, 400, 100, 400);
        KivaMagicEyeView view;
        applyMagicEye(view, "5:7", map, {0.5f, 200.5f}, 1);
        // The window: 80 pixels around pixel 50, so left 10; origin tile floor(1 * 10 / 100).
        EXPECT_EQ(view.points, (Points{{5, 167}})) << width;
    }
}

int countColour(const sf::Image& image, sf::Color c, const sf::IntRect& area) {
    int n = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            n += image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) == c ? 1 : 0;
    return n;
}

TEST(MagicEyeOverImage, TheMinimapDrawsItsWindowsSightingsTheFullMapAllOnTheMap) {
    const KivaMap map = mapWithImage(400, 400, 400, 400);
    KivaMagicEyeView view;
    // Relative (5, 7) inside the window, absolute (10, 10) far outside it, and two off the map.
    view.points = {{165, 167}, {10, 10}, {-20, 5}, {405, 5}};
    view.receivedAtMs = 1;
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(500, 500));
    const sf::Vector2f player(200.5f, 200.5f);

    // A 168 x 168 zone: scale 2, the window's pixel (x, y) at (4 + 2 (x - 160), 4 + 2 (y - 160)).
    target.clear(kBack);
    drawMagicEyeOnMinimap(target, map, player, {0.f, 0.f, 168.f, 168.f}, view, 2);
    target.display();
    sf::Image mini = target.getTexture().copyToImage();
    EXPECT_EQ(countColour(mini, kSighting, {12, 16, 4, 4}), 4);  // (165, 167): the fill covers pixels 13..14, 17..18
    EXPECT_EQ(countColour(mini, kSighting, {0, 0, 500, 500}), 4);

    // A 404 x 404 zone: scale 1, a tile's pixel at (2 + x, 2 + y); the clip drops the two off the map.
    target.clear(kBack);
    drawMagicEyeOnFullMap(target, map, {0.f, 0.f, 404.f, 404.f}, view, 2);
    target.display();
    const sf::Image full = target.getTexture().copyToImage();
    EXPECT_EQ(countColour(full, kSighting, {166, 168, 2, 2}), 4);
    EXPECT_EQ(countColour(full, kSighting, {11, 11, 2, 2}), 4);
    EXPECT_EQ(countColour(full, kSighting, {0, 0, 500, 500}), 8);

    // Not live once the expiry is due: nothing is drawn.
    view.moveExpireAtMs = 2;
    target.clear(kBack);
    drawMagicEyeOnFullMap(target, map, {0.f, 0.f, 404.f, 404.f}, view, 2);
    target.display();
    EXPECT_EQ(countColour(target.getTexture().copyToImage(), kSighting, {0, 0, 500, 500}), 0);
}

TEST(MagicEyeOverImage, InTheMapsCornerThePlayerSquareStaysOnTheMinimapImage) {
    const KivaMap map = mapWithImage(400, 400, 400, 400);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(200, 200));
    target.clear(kBack);
    // Scale 2; the window (320, 320, 80, 80) drawn at 4..164; the square of side 2 held at 162..164.
    drawMinimapPanel(target, map, {399.9f, 399.9f}, {0.f, 0.f, 168.f, 168.f});
    target.display();
    const sf::Image image = target.getTexture().copyToImage();
    const auto isPlayer = [&](int x, int y) {
        const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
        return c.r > 240 && c.g > 70 && c.g < 90 && c.b > 50 && c.b < 70;
    };
    EXPECT_TRUE(isPlayer(162, 162));
    EXPECT_TRUE(isPlayer(163, 163));
    EXPECT_FALSE(isPlayer(164, 164));
    EXPECT_EQ(image.getPixel(100, 100), sf::Color(20, 40, 90));
}

}  // namespace
