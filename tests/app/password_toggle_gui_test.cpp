// The show-password eye: a dot while the password shows, a 45-degree bar
// through it while hidden.
#include "app/password_toggle.hpp"

#include "app_script.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

namespace {

sf::Image drawToggle(bool shown) {
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(40, 40));
    target.clear(sf::Color::Black);
    drawShowPasswordToggle(target, {2.f, 4.f, 36.f, 32.f}, shown);
    target.display();
    return target.getTexture().copyToImage();
}

TEST(ShowPasswordToggle, DotWhenShownBarWhenHidden) {
    using tavri::test::near;
    const sf::Color ink(210, 215, 228);
    const sf::Image shown = drawToggle(true);
    const sf::Image hidden = drawToggle(false);
    // Centre (20, 20): both cover it.
    EXPECT_TRUE(near(shown.getPixel(20, 20), ink));
    EXPECT_TRUE(near(hidden.getPixel(20, 20), ink));
    // Straight below the centre: inside the dot, beside the bar.
    EXPECT_TRUE(near(shown.getPixel(20, 22), ink));
    EXPECT_TRUE(near(hidden.getPixel(20, 23), sf::Color(48, 52, 62), 6));
    // Down the diagonal: on the bar, past the dot.
    EXPECT_TRUE(near(hidden.getPixel(24, 24), ink, 30));
    EXPECT_TRUE(near(shown.getPixel(25, 25), sf::Color(72, 82, 98), 6));
    // The box's fill and outline follow the state.
    EXPECT_TRUE(near(shown.getPixel(6, 8), sf::Color(72, 82, 98), 6));
    EXPECT_TRUE(near(hidden.getPixel(6, 8), sf::Color(48, 52, 62), 6));
    EXPECT_TRUE(near(shown.getPixel(1, 20), sf::Color(130, 155, 195), 6));
    // The eye's ring, 10 from the centre.
    EXPECT_TRUE(near(shown.getPixel(30, 20), ink, 60));
}

}  // namespace
