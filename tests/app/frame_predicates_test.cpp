#include "app/frame_predicates.hpp"

#include "render/camera.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FramePredicates, SlideInProgressWhileTheCameraScrolls) {
    KivaCamera camera;
    EXPECT_FALSE(isSlideInProgress(camera));
    struct Case {
        const char* what;
        void (*set)(KivaCamera&);
    };
    const Case cases[] = {
        {"pixels remain", [](KivaCamera& c) { c.remainingPixels = 1; }},
        {"scrolling flag", [](KivaCamera& c) { c.scrolling = true; }},
        {"offset x", [](KivaCamera& c) { c.scrollOffsetX = -2; }},
        {"offset y", [](KivaCamera& c) { c.scrollOffsetY = 3; }},
    };
    for (const auto& k : cases) {
        KivaCamera c;
        k.set(c);
        EXPECT_TRUE(isSlideInProgress(c)) << k.what;
        resetViewState(c, 10, 10, 12, 12);
        EXPECT_FALSE(isSlideInProgress(c)) << k.what;
    }
}

}  // namespace
