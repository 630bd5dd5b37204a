// The offline walk in the running client: a click and a held press on the
// playfield walk the figure cell by cell with the view on it in every frame.
#include "app/application.hpp"
#include "app/game_screen_draw.hpp"
#include "app/walking.hpp"
#include "base/logical_screen.hpp"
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

// Offline into the game, with a view of 10 cells each way.
bool enterOffline(KivaApplication& app) {
    if (app.inGame) {
        setVisSizeX(10);
        setVisSizeY(10);
        return true;
    }
    setTextFieldText(app.signIn.accountField, "");
    pressKey(app, sf::Keyboard::Num1);
    return false;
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
    std::vector<AppStep> steps = {enterOffline, [](KivaApplication&) { return true; }};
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

// With an interface scale of 125 the logical screen is smaller than the
// window: a click still walks to the cell drawn under the pointer.
TEST_F(OfflineWalkApp, AClickOnAScaledClientWalksToTheCellDrawnUnderIt) {
    int startX = 0, startY = 0, endX = 0, endY = 0, frame = 0;
    sf::Vector2u logical, real;
    sf::Vector2i target;
    std::vector<AppStep> steps = {enterOffline,
                                  [](KivaApplication& app) {
                                      setUiScale(125);
                                      app.window->setSize(app.window->getSize() + sf::Vector2u(100, 60));
                                      return true;
                                  },
                                  [&](KivaApplication& app) {
                                      if (!isClientScaled() || app.gameArea.width < 2.f || ++frame < 5) return false;
                                      logical = getLogicalSize();
                                      startX = app.world.walk.tileX;
                                      startY = app.world.walk.tileY;
                                      // Where the cell three east of the figure is drawn, from the
                                      // playfield's rectangle and the camera's view.
                                      const sf::FloatRect area = gameAreaPlayfieldRect(app);
                                      const sf::FloatRect view = appCameraViewRect(app);
                                      const float worldX = (static_cast<float>(startX + 3) + 0.5f) * 20.f;
                                      const float worldY = (static_cast<float>(startY) + 0.5f) * 20.f;
                                      target = {
                                          static_cast<int>(area.left + (worldX - view.left) * area.width / view.width),
                                          static_cast<int>(area.top + (worldY - view.top) * area.height / view.height)};
                                      real = app.window->getSize();
                                      moveMouse(app, target);
                                      pressAt(app, target.x, target.y, false);
                                      frame = 0;
                                      return true;
                                  },
                                  [&](KivaApplication& app) {
                                      if (++frame == 3) releaseAt(app, target.x, target.y);
                                      if (frame <= 5 || app.world.walk.moving || isSlideInProgress(app.world.camera))
                                          return false;
                                      endX = app.world.walk.tileX;
                                      endY = app.world.walk.tileY;
                                      return true;
                                  }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 600, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_NE(real, logical);  // the window is larger than the screen it shows
    EXPECT_EQ(endX, startX + 3);
    EXPECT_EQ(endY, startY);
}

}  // namespace
