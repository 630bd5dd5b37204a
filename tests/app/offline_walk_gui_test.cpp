// The offline walk in the running client: a click and a held press on the
// playfield walk the figure cell by cell with the view on it in every frame.
#include "app/application.hpp"
#include "app/walking.hpp"
#include "base/settings.hpp"
#include "render/camera.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tavri::test;

namespace {

using OfflineWalkApp = DemoRootAppTest;

// The window pixel on the player's row at the middle of the cell `cells`
// east of the player (negative: west).
sf::Vector2i pixelOfCellEast(const KivaApplication& app, int cells) {
    const sf::Vector2i player = playerPixel(app);
    int first = -1, last = -1, cx = 0, cy = 0;
    for (int x = 0; x < 1600; ++x)
        if (pointerCell(app, {static_cast<float>(x), static_cast<float>(player.y)}, cx, cy) &&
            cx == app.world.walk.tileX + cells) {
            if (first < 0) first = x;
            last = x;
        }
    return {(first + last) / 2, player.y};
}

void moveMouse(KivaApplication& app, sf::Vector2i at) {
    sf::Event e;
    e.type = sf::Event::MouseMoved;
    e.mouseMove.x = at.x;
    e.mouseMove.y = at.y;
    sendEvent(app, e);
}

// How far the figure stands from the view's centre, in cells.
float offCentre(const KivaApplication& app) {
    const sf::Vector2f centre = cameraCentreTiles(app.world.camera);
    return std::max(std::fabs(app.world.walk.drawX - centre.x), std::fabs(app.world.walk.drawY - centre.y));
}

TEST_F(OfflineWalkApp, AClickAndAHeldPressWalkWithTheViewOnTheFigure) {
    struct Walk {
        const char* what;
        int cells;   // east of the player, negative west
        int frames;  // how long the press is held
    } walks[] = {{"click five east", 5, 3}, {"hold eight west", -8, 25}};

    std::size_t at = 0;
    int frame = 0, startX = 0;
    float worst[2] = {0.f, 0.f};
    int endX[2] = {0, 0};
    bool everMoved[2] = {false, false};
    sf::Vector2i target;
    std::vector<AppStep> steps = {[](KivaApplication& app) {
                                      if (app.inGame) {
                                          setVisSizeX(10);
                                          setVisSizeY(10);
                                          return true;
                                      }
                                      setTextFieldText(app.signIn.accountField, "");
                                      pressKey(app, sf::Keyboard::Num1);
                                      return false;
                                  },
                                  [](KivaApplication&) { return true; }};
    for (std::size_t i = 0; i < std::size(walks); ++i) {
        steps.push_back([&, i](KivaApplication& app) {
            const Walk& w = walks[i];
            at = i;
            frame = 0;
            startX = app.world.walk.tileX;
            target = pixelOfCellEast(app, w.cells);
            moveMouse(app, target);
            pressAt(app, target.x, target.y, false);
            return true;
        });
        steps.push_back([&, i](KivaApplication& app) {
            const Walk& w = walks[i];
            ++frame;
            worst[i] = std::max(worst[i], offCentre(app));
            everMoved[i] = everMoved[i] || app.world.walk.moving;
            if (frame == w.frames) releaseAt(app, target.x, target.y);
            const bool still = !app.world.walk.moving && !isSlideInProgress(app.world.camera);
            if (frame <= w.frames + 2 || !still) return frame > 400;
            endX[i] = app.world.walk.tileX - startX;
            return true;
        });
    }
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1200, &done), 0);
    ASSERT_TRUE(done);
    for (std::size_t i = 0; i < std::size(walks); ++i) {
        EXPECT_TRUE(everMoved[i]) << walks[i].what;
        EXPECT_LE(worst[i], 1.f) << walks[i].what;
    }
    EXPECT_EQ(endX[0], 5);
    // Held for 25 frames of 23 a second: the goal kept moving ahead of the
    // figure, so it went past the first goal.
    EXPECT_LT(endX[1], -8);
}

}  // namespace
