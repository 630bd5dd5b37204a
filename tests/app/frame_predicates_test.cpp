/*
 * Checks that isSlideInProgress reports a slide when any one of four camera fields is set alone,
 * and that resetViewState ends it.
 */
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
        {"pixels remain", [](KivaCamera& c) { c.remaining = 1; }},
        {"awaiting a step", [](KivaCamera& c) { c.awaitingStep = true; }},
        {"offset x", [](KivaCamera& c) { c.offsetX = -2; }},
        {"offset y", [](KivaCamera& c) { c.offsetY = 3; }},
    };
    for (const auto& k : cases) {
        // A fresh camera for each case shows that its field suffices by itself; offsets count in
        // either direction, -2 as well as 3.
        KivaCamera c;
        k.set(c);
        EXPECT_TRUE(isSlideInProgress(c)) << k.what;
        resetViewState(c, 10, 10, 12, 12);
        EXPECT_FALSE(isSlideInProgress(c)) << k.what;
    }
}

}  // namespace
