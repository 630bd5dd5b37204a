// The camera's scroll of one step: ticks, walk frames, slide progress, the
// drawn position it drives and the per-frame follow.
#include "base/settings.hpp"
#include "render/camera.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { resetSettingsToDefaults(); }
    void TearDown() override { resetSettingsToDefaults(); }
};

TEST_F(CameraTest, ATwoPixelScrollTakesTenTicksWithFramesAndProgress) {
    setCameraScroll1px(false);
    KivaCamera c;
    beginCameraScroll(c, 10, 10, 11, 10, 12, 8);
    EXPECT_EQ(c.scrollFrameRate, 23);
    EXPECT_EQ(c.stepX, -2);
    EXPECT_EQ(c.stepY, 0);
    std::vector<int> frames;
    float lastProgress = 0.f;
    while (c.remaining > 0) {
        cameraTick(c);
        frames.push_back(cameraWalkFrame(c));
        if (c.remaining > 0) {
            EXPECT_NEAR(cameraSlideProgress(c) - lastProgress, 0.44f * 2.f / 20.f, 1e-5f);
            lastProgress = cameraSlideProgress(c);
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 9}));
    EXPECT_NEAR(lastProgress, 0.396f, 1e-5f);
    EXPECT_EQ(c.offsetX, -20);
    EXPECT_FLOAT_EQ(cameraSlideProgress(c), 0.f);
    // The view now sits one cell further east.
    EXPECT_FLOAT_EQ(cameraViewRect(c, 12, 8).left, (10 - 12) * 20.f + 20.f);
}

TEST_F(CameraTest, OnePixelPaceAndALongDiagonalStillScrollOneCell) {
    setCameraScroll1px(true);
    KivaCamera c;
    beginCameraScroll(c, 10, 10, 14, 4, 12, 8);
    EXPECT_EQ(c.scrollFrameRate, 46);
    EXPECT_EQ(c.stepX, -1);
    EXPECT_EQ(c.stepY, 1);
    int ticks = 0;
    while (c.remaining > 0) cameraTick(c), ++ticks;
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(c.offsetX, -20);
    EXPECT_EQ(c.offsetY, 20);
}

TEST_F(CameraTest, DrivenPositionFollowsTheScrollAndFallsBackAtRest) {
    KivaCamera c;
    EXPECT_EQ(cameraDrivenPosition({3.f, 4.f}, c), sf::Vector2f(3.f, 4.f));
    beginCameraScroll(c, 10, 10, 10, 11, 12, 8);
    for (int i = 0; i < 5; ++i) cameraTick(c);
    const sf::Vector2f p = cameraDrivenPosition({0.f, 0.f}, c);
    EXPECT_FLOAT_EQ(p.x, 10.5f);
    EXPECT_FLOAT_EQ(p.y, 11.f);  // half way south
    EXPECT_TRUE(isSlideInProgress(c));
}

TEST_F(CameraTest, ViewOfHalfSizeOneIsThreeCellsWide) {
    KivaCamera c;
    resetViewState(c, 5, 5, 1, 1);
    EXPECT_FLOAT_EQ(cameraViewRect(c, 1, 1).width, 60.f);
    EXPECT_EQ(c.toX, -1);
}

TEST_F(CameraTest, FollowTicksOncePerFrameSettlesOnTheStepAndResetsAtRest) {
    KivaCamera c;
    KivaCameraFollow f;
    f.visibleHalfX = 12;
    f.visibleHalfY = 8;
    int frames = 0;
    // Walking from (10, 10) with the step cell (11, 10) and the goal there too.
    while (frames < 30) {
        followCamera(c, 10, 10, 11, 10, 11, 10, true, f);
        ++frames;
        if (c.remaining == 0) break;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_FALSE(isSlideInProgress(c));
    EXPECT_EQ(c.originX, 11 - 12);
    // Chaining on toward a goal further east awaits the next step.
    f.chaining = true;
    beginCameraScroll(c, 10, 10, 11, 10, 12, 8);
    while (c.remaining > 1) cameraTick(c);
    followCamera(c, 11, 10, 11, 10, 14, 10, true, f);
    EXPECT_EQ(c.fromX, 11);
    EXPECT_EQ(c.toX, 12);
    EXPECT_EQ(c.remaining, 20);
    // Standing still puts the camera on the current cell.
    followCamera(c, 11, 10, 11, 10, 11, 10, false, f);
    EXPECT_EQ(c.toX, -1);
    EXPECT_EQ(c.remaining, 0);
}

}  // namespace
