// Lamp glows, water glints, light markers, rain and snow drawn into a real
// render texture: what shows, and what a blackout or full day leaves out.
#include "render/ambience.hpp"
#include "render/water_glints.hpp"
#include "render/weather.hpp"
#include "world/map_file.hpp"
#include "world/texture_store.hpp"
#include "world/world_snapshot.hpp"
#include "support/demo_root.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

namespace {

using tavri::test::makeDemoRoot;

// Each layer is sized to w * h zeros before layer 0 is overwritten with the ground value. The cell
// at column x and row y has index y * w + x.
KivaMap filledMap(int w, int h, std::uint16_t ground) {
    KivaMap map;
    map.width = w;
    map.height = h;
    for (auto& layer : map.layers) layer.assign(static_cast<std::size_t>(w * h), 0);
    map.layers[0].assign(static_cast<std::size_t>(w * h), ground);
    return map;
}

// GoogleTest builds a new fixture for each test, so ambience and world start at their defaults.
// Within one test the target keeps what was drawn until the test clears it.
class LightDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(target.create(800, 600));
        target.clear(sf::Color::Black);
    }
    // display() has to come before the read, since it finishes the drawing into the texture. The
    // image is a copy, so it stays valid after the target is cleared and drawn again.
    sf::Image shot() {
        target.display();
        return target.getTexture().copyToImage();
    }
    int litPixels() {
        const sf::Image image = shot();
        int n = 0;
        for (unsigned y = 0; y < image.getSize().y; ++y)
            for (unsigned x = 0; x < image.getSize().x; ++x) n += image.getPixel(x, y) != sf::Color::Black ? 1 : 0;
        return n;
    }
    sf::RenderTexture target;
    KivaGlowTexture glow;
    KivaAmbienceState ambience;
    KivaWorldSnapshot world;
};

TEST_F(LightDraw, TheGlowTextureIsASoftWhiteDisc) {
    ASSERT_TRUE(ensureGlowTexture(glow));
    const sf::Image image = glow.texture->copyToImage();
    ASSERT_EQ(image.getSize(), sf::Vector2u(128, 128));
    EXPECT_EQ(image.getPixel(63, 63), sf::Color(255, 255, 255, 255));
    EXPECT_EQ(image.getPixel(0, 0).a, 0);
    // Row 10 is 53 pixels above the centre and row 40 is 23, so the farther probe must be the more
    // transparent one.
    EXPECT_LT(image.getPixel(63, 10).a, image.getPixel(63, 40).a);
    EXPECT_TRUE(glow.texture->isSmooth());
}

TEST_F(LightDraw, LampsGlowWithAHaloOnDarkMapsAndNotInABlackout) {
    KivaMap map = filledMap(40, 30, 1);
    map.layers[1][static_cast<std::size_t>(12 * 40 + 15)] = 367;  // the lamp's centre: (330, 270)
    ambience.swing = 5;                                           // core radius 115.5
    drawLampGlows(target, glow, ambience, map, world, 0, 0, 40, 30);
    sf::Image day = shot();
    EXPECT_GT(day.getPixel(330, 270).r, 80);
    // The probe at 118 is 2.5 pixels beyond the core radius, so only a halo could light it.
    EXPECT_EQ(day.getPixel(330 + 118, 270), sf::Color::Black);  // no halo at full day

    target.clear(sf::Color::Black);
    // Only the flag changes and the light level stays as it was, so the halo and the brighter
    // centre come from the flag alone.
    ambience.darkMap = true;
    drawLampGlows(target, glow, ambience, map, world, 0, 0, 40, 30);
    const sf::Image dark = shot();
    EXPECT_GT(dark.getPixel(330 + 118, 270).r, 0);  // the halo beyond the core
    EXPECT_GT(dark.getPixel(330, 270).r, day.getPixel(330, 270).r);

    target.clear(sf::Color::Black);
    // darkMap is still set, which shows that a blackout wins over the halo.
    ambience.blackout = true;
    drawLampGlows(target, glow, ambience, map, world, 0, 0, 40, 30);
    EXPECT_EQ(litPixels(), 0);
    // Lamps outside the visible range stay dark too.
    ambience.blackout = false;
    // The lamp stands in column 15 and the range ends at 15, so the end column itself is excluded.
    drawLampGlows(target, glow, ambience, map, world, 0, 0, 15, 30);
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(LightDraw, WaterGlintsShowOnlyAsTheLightFalls) {
    const KivaMap water = filledMap(40, 30, 5);
    for (int level : {150, 96}) {
        // Level 96 is a glint strength of 0.04, too weak to show. The target needs no clear
        // between these draws because each must leave it black.
        setLightLevel(ambience, level);
        drawWaterGlints(target, glow, ambience, water, 0, 0, 40, 30, 12.f);
        EXPECT_EQ(litPixels(), 0) << level;
    }
    setLightLevel(ambience, 0);
    drawWaterGlints(target, glow, ambience, filledMap(40, 30, 1), 0, 0, 40, 30, 12.f);  // no water
    EXPECT_EQ(litPixels(), 0);
    drawWaterGlints(target, glow, ambience, water, 0, 0, 40, 30, 12.f);
    EXPECT_GT(litPixels(), 1000);
}

TEST_F(LightDraw, AMarkerOfKindFiveShowsItsAnimatedImage) {
    const auto root = makeDemoRoot();
    KivaTextureStore textures;
    initTextureStore(textures, root->path());
    world.gridCells = {{10, 10, 5}, {20, 10, 9}, {2147483647, 5, 1}};
    drawLightMarkers(target, textures, ambience, world, 12.34f);
    const sf::Image image = shot();
    int lit = 0;
    // Cell (10, 10) starts at pixel 200 and kind 5 is shifted by -20, so its image starts at 180
    // in both directions.
    for (unsigned y = 180; y < 240; ++y)
        for (unsigned x = 180; x < 240; ++x) lit += image.getPixel(x, y) != sf::Color::Black ? 1 : 0;
    EXPECT_GT(lit, 100);
    EXPECT_EQ(litPixels(), lit);  // kind 9 is not drawn; the far marker lies off the texture
}

TEST_F(LightDraw, RainFillsTheViewWithStrokesAndSnowWithFlakes) {
    KivaWeatherState weather;
    onWeatherEvent(weather, "1:100");
    weather.pendingTime = 0.2f;
    drawWeather(target, weather, glow, 0, 0, 800, 600);
    // The rain area is the view plus 120 pixels on each side, 1040 by 840. This agrees with 873600
    // * 0.64 / (44 * 44) = 288.8, rounded to 289.
    EXPECT_EQ(weather.rain.size(), 289u);
    EXPECT_EQ(weather.pendingTime, 0.f);
    const sf::Image image = shot();
    int strokes = 0;
    for (unsigned y = 0; y < 600; ++y)
        for (unsigned x = 0; x < 800; ++x) {
            const sf::Color c = image.getPixel(x, y);
            // Rain over black: the stroke colour scaled by its alpha.
            if (c != sf::Color::Black && c.r < c.g && c.g < c.b && c.b <= 220) ++strokes;
        }
    EXPECT_GT(strokes, 3000);

    target.clear(sf::Color::Black);
    onWeatherEvent(weather, "2:100");
    // The change of kind empties the rain at the event itself; the snow is only created by the
    // draw call that follows.
    EXPECT_TRUE(weather.rain.empty());
    drawWeather(target, weather, glow, 0, 0, 800, 600);
    EXPECT_FALSE(weather.snow.empty());
    EXPECT_GT(litPixels(), 2000);

    target.clear(sf::Color::Black);
    onWeatherEvent(weather, "0");
    // Drawing uses up the pending time even with no weather, so none is left over for the next
    // rain or snow.
    weather.pendingTime = 0.5f;
    drawWeather(target, weather, glow, 0, 0, 800, 600);
    EXPECT_EQ(weather.pendingTime, 0.f);
    EXPECT_EQ(litPixels(), 0);
}

}  // namespace
