// Small rules of the playfield: rebasing a point onto the camera centre and
// the percentile the performance summaries use.
#include "base/settings.hpp"
#include "render/camera.hpp"
#include "render/frame_timing.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

class PlayfieldRules : public ::testing::Test {
protected:
    void SetUp() override { resetSettingsToDefaults(); }
    void TearDown() override { resetSettingsToDefaults(); }
};

TEST_F(PlayfieldRules, RebaseKeepsThePointWhileScrollingAndCentresTheReferenceAtRest) {
    struct Case {
        const char* what;
        int ticks;  // camera ticks after the scroll began; -1: still
        sf::Vector2f point, reference;
        bool unchanged;
    } cases[] = {
        {"first tick", 1, {1234.5f, 987.f}, {3.f, 4.f}, true},
        {"mid scroll", 5, {-40.f, 12.f}, {70.f, 70.f}, true},
        {"last tick", 10, {215.f, 215.f}, {10.5f, 10.5f}, true},  // offsets still -20: scrolling
        {"still", -1, {215.f, 215.f}, {10.5f, 10.5f}, false},
    };
    for (const Case& c : cases) {
        KivaCamera camera;
        if (c.ticks < 0) {
            resetViewState(camera, 10, 10, 10, 10);
        } else {
            beginCameraScroll(camera, 10, 10, 11, 11, 10, 10);
            for (int i = 0; i < c.ticks; ++i) cameraTick(camera);
        }
        const sf::Vector2f got = rebaseToCameraCenter(c.point, c.reference, camera);
        if (c.unchanged) {
            EXPECT_EQ(got, c.point) << c.what;
        } else {
            // The reference lands on the camera centre; the point keeps its offset from it.
            const sf::Vector2f centre = cameraCentreTiles(camera) * 20.f;
            EXPECT_FLOAT_EQ(got.x, c.point.x - c.reference.x * 20.f + centre.x) << c.what;
            EXPECT_FLOAT_EQ(got.y, c.point.y - c.reference.y * 20.f + centre.y) << c.what;
        }
    }
}

TEST_F(PlayfieldRules, PercentilesTakeTheTruncatedIndexWithASinglePrecisionP95) {
    struct Case {
        std::size_t n;
        double q;
        float want;  // the values are 0, 1, 2, ... so the value is the index
    } cases[] = {
        {21, kPerfP95, 18.f},  // (21 - 1) x 0.949999988 = 18.99...
        {41, kPerfP95, 37.f}, {120, kPerfP95, 113.f}, {21, 0.5, 10.f},
        {2, 0.5, 0.f},        {1, kPerfP95, 0.f},     {0, kPerfP95, 0.f},
    };
    for (const Case& c : cases) {
        std::vector<float> sorted(c.n);
        std::iota(sorted.begin(), sorted.end(), 0.f);
        EXPECT_EQ(perfPercentile(sorted.data(), sorted.size(), c.q), c.want) << c.n << " " << c.q;
    }
}

}  // namespace
