/*
 * Checks how real window pixels, the logical screen that the interface is laid out on, and text
 * rendering fit together. A test registers a render target as the main one, and scale factor,
 * pointer mapping and text snapping then follow from its size against the logical size. Both the
 * registration and the logical size are global, so the fixture restores them around a test. Most
 * cases use render textures of a chosen size, and the last one opens a real window.
 */
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "platform/input_event.hpp"

#include <SFML/Graphics.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class LogicalScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        setLogicalSize(1600, 900);
    }
    void TearDown() override {
        // The registered targets are locals of the test body and are gone by now, so the
        // registrations must not stay for the next test.
        unregisterMainTarget();
        clearOffscreenTarget();
        setLogicalSize(1600, 900);
    }
};

TEST_F(LogicalScreenTest, PointsScaleFromRealToLogical) {
    // 1601 * 1600 / 3200 is 800.5 and 901 * 900 / 1800 is 450.5; the fractions are dropped, not
    // rounded.
    EXPECT_EQ(scaleRealToLogical(1601, 901, 3200, 1800, 1600, 900), sf::Vector2i(800, 450));
    EXPECT_EQ(scaleRealToLogical(1279, 0, 1280, 900, 1600, 900), sf::Vector2i(1598, 0));
    EXPECT_EQ(scaleRealToLogical(7, 9, 1600, 900, 1600, 900), sf::Vector2i(7, 9));
    // A real width of zero cannot be divided by, so the point comes back unchanged.
    EXPECT_EQ(scaleRealToLogical(7, 9, 0, 900, 1600, 900), sf::Vector2i(7, 9));
    // A size with a zero side is ignored and the previous one stays in force.
    setLogicalSize(0, 900);
    EXPECT_EQ(getLogicalSize(), sf::Vector2u(1600, 900));
}

TEST_F(LogicalScreenTest, RegisteredMainTargetReportsItsLogicalSizeAndScale) {
    EXPECT_FLOAT_EQ(getClientScaleFactor(), 1.f);
    EXPECT_FALSE(isClientScaled());
    sf::RenderTexture real;
    ASSERT_TRUE(real.create(3200, 1800));
    sf::Window window;
    registerMainTarget(real, window);
    EXPECT_TRUE(isClientScaled());
    EXPECT_FLOAT_EQ(getClientScaleFactor(), 2.f);
    EXPECT_EQ(logicalTargetSize(real), sf::Vector2u(1600, 900));
    EXPECT_EQ(mapPointToLogical(1601, 901), sf::Vector2i(800, 450));

    sf::Event e;
    e.type = sf::Event::MouseButtonPressed;
    e.mouseButton = {sf::Mouse::Left, 1601, 901};
    KivaInputEvent input;
    ASSERT_TRUE(translateSfmlEvent(e, input));
    mapEventToLogical(input);
    EXPECT_EQ(input.x, 800);
    EXPECT_EQ(input.y, 450);
    KivaInputEvent key;
    key.kind = KivaInputKind::KeyPressed;
    key.key = sf::Keyboard::A;
    // Key events carry no pointer position to convert, so the 1601 must come through untouched.
    key.x = 1601;
    mapEventToLogical(key);
    EXPECT_EQ(key.key, sf::Keyboard::A);
    EXPECT_EQ(key.x, 1601);

    sf::RenderTexture surface;
    ASSERT_TRUE(surface.create(64, 32));
    // An unregistered texture reports its own pixels; registering it below gives it a separate
    // logical size.
    EXPECT_EQ(logicalTargetSize(surface), sf::Vector2u(64, 32));
    registerOffscreenTarget(surface, 128, 64);
    EXPECT_EQ(logicalTargetSize(surface), sf::Vector2u(128, 64));
}

TEST_F(LogicalScreenTest, NarrowClientUsesTheSmallerScale) {
    sf::RenderTexture real;
    ASSERT_TRUE(real.create(1280, 900));
    sf::Window window;
    registerMainTarget(real, window);
    // The width gives 1280 / 1600 = 0.8 and the height 900 / 900 = 1; the smaller one counts.
    EXPECT_FLOAT_EQ(getClientScaleFactor(), 0.8f);
    EXPECT_EQ(mapPointToLogical(1279, 0), sf::Vector2i(1598, 0));
}

TEST_F(LogicalScreenTest, PointerMapsOntoTheLogicalScreenOfEachInterfaceScale) {
    sf::RenderTexture real;
    ASSERT_TRUE(real.create(1600, 900));
    sf::Window window;
    registerMainTarget(real, window);
    // The logical size is the window divided by the interface scale: 80 gives 1600 / 0.8 = 2000 by
    // 1125, and 150 gives 1066.7, rounded to 1067. The 200 row yields 914 by 514, which is 1600
    // and 900 over 1.75, so that setting takes effect as 175. Corners are truncated: 1599 * 2000 /
    // 1600 = 1998.75 becomes 1998.
    struct Case {
        int scale;
        sf::Vector2u logical;
        sf::Vector2i corner;  // where the last real pixel lands
    } cases[] = {
        {80, {2000, 1125}, {1998, 1123}}, {100, {1600, 900}, {1599, 899}}, {125, {1280, 720}, {1279, 719}},
        {150, {1067, 600}, {1066, 599}},  {200, {914, 514}, {913, 513}},
    };
    for (const auto& c : cases) {
        setUiScale(c.scale);
        auto [lw, lh] = computeLogicalScreenSize(1600, 900, 1600, 900);
        setLogicalSize(lw, lh);
        EXPECT_EQ(getLogicalSize(), c.logical) << c.scale;
        EXPECT_EQ(mapPointToLogical(1599, 899), c.corner) << c.scale;
        EXPECT_EQ(mapPointToLogical(0, 0), sf::Vector2i(0, 0));
    }
}

TEST_F(LogicalScreenTest, TextIsRasterisedAtTheRealPixelSize) {
    sf::RenderTexture real;
    ASSERT_TRUE(real.create(2400, 1350));
    real.setView(sf::View(sf::FloatRect(0, 0, 1600, 900)));
    sf::Window window;
    registerMainTarget(real, window);
    sf::Text text;
    text.setCharacterSize(16);
    text.setOrigin(4.f, 2.f);
    text.setPosition(10.1f, 20.f);
    snapTextToDevicePixels(text, real);
    // The target is 2400 / 1600 = 1.5 times the logical screen, so size 16 is drawn from 24-pixel
    // glyphs and scaled back by 2/3. The origin is in glyph units and grows with them, from 4 to
    // 6.
    EXPECT_EQ(text.getCharacterSize(), 24u);
    EXPECT_FLOAT_EQ(text.getScale().x, 2.f / 3.f);
    EXPECT_FLOAT_EQ(text.getOrigin().x, 6.f);
    // 10.1 lies at device pixel 15.15, so the text moves to pixel 15, which is 10.0 in logical
    // units.
    EXPECT_NEAR(text.getPosition().x * 1.5f, std::round(10.1f * 1.5f), 1e-3);

    // No change at a scale of about 1, nor with crisp text switched off.
    sf::RenderTexture nearOne;
    // 1608 / 1600 is 1.005, too close to 1 for a different glyph size.
    ASSERT_TRUE(nearOne.create(1608, 904));
    nearOne.setView(sf::View(sf::FloatRect(0, 0, 1600, 900)));
    registerMainTarget(nearOne, window);
    sf::Text same;
    same.setCharacterSize(16);
    snapTextToDevicePixels(same, nearOne);
    EXPECT_EQ(same.getCharacterSize(), 16u);
    registerMainTarget(real, window);
    setClientScaleTextCrisp(false);
    snapTextToDevicePixels(same, real);
    EXPECT_EQ(same.getCharacterSize(), 16u);
}

TEST_F(LogicalScreenTest, ClientSizeFitsTheWorkArea) {
    // The borders leave 1366 - 16 = 1350 by 728 - 39 = 689. The height is the tighter limit, 689 /
    // 900 = 0.7656, and 1600 times that is 1224.9, cut to 1224.
    EXPECT_EQ(fitClientSizeToWorkArea(1600, 900, 1366, 728, 8, 31, 8, 8), sf::Vector2u(1224, 689));
    EXPECT_EQ(fitClientSizeToWorkArea(1600, 900, 1920, 1080, 0, 0, 0, 0), sf::Vector2u(1600, 900));
    // The borders exceed this work area, so there is nothing to fit into and the wanted size is
    // returned.
    EXPECT_EQ(fitClientSizeToWorkArea(1600, 900, 10, 10, 8, 8, 8, 8), sf::Vector2u(1600, 900));
    EXPECT_EQ(computeLogicalScreenSize(1224, 689, 1600, 900), std::make_pair(1600u, 900u));
}

TEST_F(LogicalScreenTest, WindowGetsItsClientSizeAndLogicalView) {
    sf::RenderWindow window(sf::VideoMode(800, 600), "logical");
    registerMainTarget(window, window);
    applyWindowClientSize(window, 1600, 900);
    EXPECT_EQ(window.getSize(), sf::Vector2u(1600, 900));
    EXPECT_EQ(getLogicalSize(), sf::Vector2u(1600, 900));
    EXPECT_EQ(window.getView().getSize(), sf::Vector2f(1600, 900));
    EXPECT_EQ(logicalWindowSize(window), sf::Vector2u(1600, 900));
    const sf::Vector2i desk = getDesktopSize();
    EXPECT_GT(desk.x, 0);
    KivaMaxClientSize m = maxClientSizeOnMonitor(window);
    EXPECT_TRUE(m.valid);
    EXPECT_LE(m.w, desk.x);
}

}  // namespace
