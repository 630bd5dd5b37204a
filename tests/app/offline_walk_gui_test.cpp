// The offline walk in the running client: a click and a held press on the
// playfield walk the figure cell by cell with the view on it in every frame.
#include "app/application.hpp"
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
    std::vector<AppStep> steps = {enterOfflineWithTenCellView, [](KivaApplication&) { return true; }};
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

// At every interface scale but 100 the window's real pixels differ from the
// logical screen (resizing the window applies the scale); the cell under the
// pointer is still the one drawn there: with the view on the figure, the
// playfield's middle is the figure's cell and each step of one drawn cell
// width moves the pointer one cell on.
TEST_F(OfflineWalkApp, ThePointerPicksTheCellDrawnUnderItAtEveryInterfaceScale) {
    const sf::Vector2u kReal(1500, 844);
    for (const int scale : {100, 125, 150}) {
        SCOPED_TRACE(scale);
        setUiScale(scale);
        const auto [lw, lh] = computeLogicalScreenSize(kReal.x, kReal.y, kReal.x, kReal.y);
        const sf::Vector2u wantedLogical(lw, lh);
        sf::Vector2u logical, real;
        std::vector<std::pair<sf::Vector2i, sf::Vector2i>> picked;  // wanted cell, picked cell
        std::vector<AppStep> steps = {
            enterOfflineWithTenCellView,
            // The window may open at the size the last run left: a resize
            // away and back makes sure the new scale is applied.
            [&](KivaApplication& app) {
                setUiScale(scale);  // start-up read the settings files
                app.window->setSize(kReal + sf::Vector2u(40, 20));
                return true;
            },
            [&](KivaApplication& app) {
                if (app.window->getSize() != kReal + sf::Vector2u(40, 20)) return false;
                app.window->setSize(kReal);
                return true;
            },
            [&](KivaApplication& app) {
                return app.window->getSize() == kReal && getLogicalSize() == wantedLogical && !app.world.walk.moving &&
                       !isSlideInProgress(app.world.camera);
            },
            [&](KivaApplication& app) {
                logical = getLogicalSize();
                real = app.window->getSize();
                const sf::FloatRect area = gameAreaPlayfieldRect(app);
                const float cell = 20.f * area.width / appCameraViewRect(app).width;
                const sf::Vector2f middle(area.left + area.width / 2.f, area.top + area.height / 2.f);
                const sf::Vector2i player(app.world.walk.tileX, app.world.walk.tileY);
                for (int dx = -4; dx <= 4; ++dx)
                    for (int dy = -3; dy <= 3; dy += 3) {
                        int cx = 0, cy = 0;
                        const sf::Vector2f p(std::floor(middle.x + cell * dx), std::floor(middle.y + cell * dy));
                        if (!pointerCell(app, p, cx, cy)) cx = cy = -1;
                        picked.push_back({player + sf::Vector2i(dx, dy), {cx, cy}});
                    }
                return true;
            }};
        bool done = false;
        EXPECT_EQ(runAppScript(steps, 600, &done), 0);
        ASSERT_TRUE(done);
        if (scale != 100) {
            EXPECT_NE(logical, real);
        }
        ASSERT_FALSE(picked.empty());
        for (const auto& [wanted, got] : picked) EXPECT_EQ(got, wanted);
    }
}

// A press on the playfield starts the walk at once: the frame that takes
// the press starts the step, the view's first tick comes in that frame (or,
// with the first step equalised, in the next) and the figure is drawn where
// the view's tick put it one frame later. No wait before the first step.
TEST_F(OfflineWalkApp, TheFirstStepStartsWithoutAWait) {
    for (const bool equalize : {true, false}) {
        SCOPED_TRACE(equalize);
        int framesToMove = -1, frame = 0;
        float startX = 0.f;
        sf::Vector2i target;
        std::vector<AppStep> steps = {
            enterOfflineWithTenCellView,
            [&](KivaApplication& app) {
                applySetting("walk_equalize_first_step", equalize ? "1" : "0");
                return !app.world.walk.moving && !isSlideInProgress(app.world.camera);
            },
            [&](KivaApplication& app) {
                startX = app.world.walk.drawX;
                target = pixelOfCellEast(app, 5);
                moveMouse(app, target);
                pressAt(app, target.x, target.y, false);
                return true;
            },
            [&](KivaApplication& app) {
                if (++frame == 3) releaseAt(app, target.x, target.y);
                if (app.world.walk.drawX > startX && framesToMove < 0) framesToMove = frame;
                return framesToMove >= 0 || frame > 60;
            },
        };
        bool done = false;
        EXPECT_EQ(runAppScript(steps, 600, &done), 0);
        ASSERT_TRUE(done);
        EXPECT_GE(framesToMove, 1);
        EXPECT_LE(framesToMove, equalize ? 3 : 2);
    }
}

// A quick click: the press and its release reach the client within one frame,
// and the player still walks toward the pressed cell.
TEST_F(OfflineWalkApp, AClickReleasedWithinOneFrameStillWalks) {
    int frame = 0;
    float startX = 0.f;
    std::vector<AppStep> steps = {
        enterOfflineWithTenCellView,
        [&](KivaApplication& app) { return !app.world.walk.moving && !isSlideInProgress(app.world.camera); },
        [&](KivaApplication& app) {
            startX = app.world.walk.drawX;
            const sf::Vector2i target = pixelOfCellEast(app, 5);
            moveMouse(app, target);
            pressAt(app, target.x, target.y, false);
            releaseAt(app, target.x, target.y);
            return true;
        },
        [&](KivaApplication& app) { return app.world.walk.drawX > startX || ++frame > 60; },
    };
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 600, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_LE(frame, 60) << "a quick click did not walk";
}

}  // namespace
