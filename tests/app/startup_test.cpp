/*
 * Pins the frame-rate smoothing: a start from zero takes 1/0.020 whole, and non-positive frame
 * times change nothing.
 */
#include "app/application.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FrameLoop, FramesPerSecondIsSmoothed) {
    float fps = smoothFramesPerSecond(0.f, 0.020f);
    EXPECT_NEAR(fps, 50.f, 1e-3);
    fps = smoothFramesPerSecond(fps, 0.010f);
    EXPECT_NEAR(fps, 54.f, 1e-3);
    EXPECT_EQ(smoothFramesPerSecond(fps, 0.f), fps);
    EXPECT_EQ(smoothFramesPerSecond(fps, -1.f), fps);
}

}  // namespace
