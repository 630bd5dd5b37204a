// A cast glow in the running offline client: started on the application's
// own record, it shines over the player's upper body and nowhere else.
#include "app/application.hpp"
#include "app/walking.hpp"
#include "app/world_replies.hpp"
#include "base/text_util.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

using CastEffectsApp = DemoRootAppTest;

int brightness(sf::Color c) { return c.r + c.g + c.b; }

TEST_F(CastEffectsApp, ACastGlowShowsOverThePlayersUpperBody) {
    sf::Image before, after;
    sf::FloatRect field, view;
    sf::Vector2i centre;
    int settle = 0;
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                         if (app.inGame) return true;
                                         setTextFieldText(app.signIn.accountField, "");
                                         pressKey(app, sf::Keyboard::Num1);
                                         return false;
                                     },
                                     [&](KivaApplication&) { return ++settle > 5; },
                                     [&](KivaApplication& app) {
                                         before = screenshot(app, "cast_glow_before.png");
                                         startCastEffect(app.castEffects, localEntityId(app), nowMs());
                                         return true;
                                     },
                                     // The glow ages by frame time, and a slow frame on a busy
                                     // machine can carry it past its core: the shot is taken
                                     // only of a frame drawn while the core glows have grown
                                     // and the burst has not begun to fade, else the cast starts
                                     // again.
                                     [&](KivaApplication& app) {
                                         const std::int32_t id = localEntityId(app);
                                         const auto& glows = app.castEffects.glows;
                                         const float age = glows.empty() ? -1.f : glows.front().elapsed;
                                         if (age >= 0.45f && age <= 0.6f) {
                                             after = screenshot(app, "cast_glow_after.png");
                                             field = gameAreaPlayfieldRect(app);
                                             view = appCameraViewRect(app);
                                             centre = playerPixel(app);
                                             EXPECT_EQ(glows.size(), 1u);
                                             return true;
                                         }
                                         if (age < 0.f || age > 0.6f) startCastEffect(app.castEffects, id, nowMs());
                                         return false;
                                     }},
                                    900, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    const float s = field.width / view.width;  // screen pixels to a world pixel
    auto at = [&](const sf::Image& image, float worldDx, float worldDy) {
        return image.getPixel(static_cast<unsigned>(centre.x + static_cast<int>(worldDx * s)),
                              static_cast<unsigned>(centre.y + static_cast<int>(worldDy * s)));
    };
    // The glow point lies 28 pixels above the player's cell centre: white
    // light over the head and chest, the ground further off untouched.
    const sf::Color glow = at(after, 0.f, -28.f);
    EXPECT_GE(glow.r, 220);
    EXPECT_GE(glow.g, 220);
    EXPECT_GE(glow.b, 220);
    EXPECT_GT(brightness(glow), brightness(at(before, 0.f, -28.f)) + 60);
    EXPECT_TRUE(near(at(after, 100.f, 80.f), at(before, 100.f, 80.f), 2));
}

}  // namespace
