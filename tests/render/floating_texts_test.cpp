// The floating-text layer's queue, lanes, cooldowns and clocks.
#include "base/settings.hpp"
#include "render/floating_texts.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the layer without drawing, passing the time in by hand so each limit can be hit to the
// millisecond. Hits enter the pending list, pruning or a full list may drop them, and ticks move
// the rest into the visible list until their frames run out. The same tick also runs the blink and
// ground clocks. This helper gives one entity's waiting amounts in queue order, so tests can see
// which hit was dropped as well as how many remain.
std::vector<int> pendingAmounts(const KivaFloatingTextLayer& layer, int id) {
    std::vector<int> out;
    for (const KivaPendingDamage& p : layer.pending)
        if (p.entityId == id) out.push_back(p.amount);
    return out;
}

class FloatingTexts : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so a changed spread setting does not reach the
    // next test.
    void TearDown() override { resetSettingsToDefaults(); }
    KivaFloatingTextLayer layer;
};

TEST_F(FloatingTexts, NothingIsQueuedForIdOrAmountBelowOne) {
    addDamageNumber(layer, 0, 50, 0);
    addDamageNumber(layer, 5, 0, 0);
    addDamageNumber(layer, -3, 10, 0);
    EXPECT_TRUE(layer.pending.empty());
}

TEST_F(FloatingTexts, SmallHitsGoAfterTwoAndAHalfSecondsAndEveryHitAfterFive) {
    for (int amount : {100, 10, 39}) addDamageNumber(layer, 7, amount, 1000);
    addDamageNumber(layer, 8, 3, 1000);  // another entity is never touched
    // The hits are 2499 ms old here, one short of the first limit.
    pruneDamageNumbers(layer, 7, 3499);
    EXPECT_EQ(pendingAmounts(layer, 7), (std::vector<int>{100, 10, 39}));
    // At exactly 2500 ms both 10 and 39 go, being under the threshold, and 100 stays.
    pruneDamageNumbers(layer, 7, 3500);  // threshold 40
    EXPECT_EQ(pendingAmounts(layer, 7), std::vector<int>{100});
    pruneDamageNumbers(layer, 7, 5999);
    EXPECT_EQ(pendingAmounts(layer, 7), std::vector<int>{100});
    // At 5000 ms the size no longer matters.
    pruneDamageNumbers(layer, 7, 6000);
    EXPECT_TRUE(pendingAmounts(layer, 7).empty());
    // This 3 is both small and old enough to go, but pruning looks only at the entity it is given.
    EXPECT_EQ(pendingAmounts(layer, 8), std::vector<int>{3});
}

TEST_F(FloatingTexts, ANinthWaitingHitDropsTheSmallestEarliest) {
    // The two 20s tie for smallest, and the rising times decide between them. The newest hit, 40,
    // is kept because it is not the smallest.
    const int amounts[] = {30, 20, 50, 20, 60, 70, 80, 90, 40};
    std::int64_t t = 0;
    for (int a : amounts) addDamageNumber(layer, 4, a, t++);
    // The first 20 (earlier) goes; the later 20 stays.
    EXPECT_EQ(pendingAmounts(layer, 4), (std::vector<int>{30, 50, 20, 60, 70, 80, 90, 40}));
}

TEST_F(FloatingTexts, SpreadLanesFillZeroLeftRightThenWaitForAnExpiry) {
    setFloatingDmgSpread(true);
    // The amounts 1 to 5 double as the order of arrival.
    for (int i = 1; i <= 5; ++i) addDamageNumber(layer, 9, i, 0);
    std::vector<KivaDamageNumber> released;
    int frame = 0;
    for (; frame < 40 && released.size() < 5; ++frame) {
        // A shorter pending list marks a release. The visible count would not do, as one tick can
        // remove an expired number and add a new one.
        const std::size_t waiting = layer.pending.size();
        tickFloatingDamageNumbers(layer, 0);
        if (layer.pending.size() < waiting) released.push_back(layer.visible.back());
    }
    ASSERT_EQ(released.size(), 5u);
    const int lanes[] = {0, -1, 1, -2};
    const int ttls[] = {20, 18, 18, 16};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(released[i].amount, i + 1);
        EXPECT_EQ(released[i].lane, lanes[i]);
        EXPECT_EQ(released[i].ttl, ttls[i]);
    }
    // The fifth came only after the first number (lane 0, 20 frames) was gone, in its lane.
    EXPECT_EQ(released[4].lane, 0);
    // The increment runs before the loop's size check, so frame equals the ticks made. The first
    // number appears on tick 1 and lasts 20, which frees its lane on tick 21.
    EXPECT_EQ(frame, 21);
}

TEST_F(FloatingTexts, SingleLayoutShowsOneNumberAndWaitsTwelveFrames) {
    setFloatingDmgSpread(false);
    addDamageNumber(layer, 3, 11, 0);
    addDamageNumber(layer, 3, 12, 0);
    std::vector<int> releaseFrames;
    // The clock stays at 0, so no hit is lost to age and only frames decide the release.
    for (int frame = 1; frame <= 45; ++frame) {
        const std::size_t waiting = layer.pending.size();
        tickFloatingDamageNumbers(layer, 0);
        EXPECT_LE(layer.visible.size(), 1u);
        if (layer.pending.size() < waiting) releaseFrames.push_back(frame);
    }
    // The second waits for the first to expire (20 frames) and the cooldown.
    EXPECT_EQ(releaseFrames, (std::vector<int>{1, 21}));
}

TEST_F(FloatingTexts, ClocksStepEveryHundredMillisecondsWhileTheirSetsHoldEntries) {
    // With both sets empty the tick starts no clock.
    tickFloatingDamageNumbers(layer, 0);
    EXPECT_FALSE(layer.blinkRunning);
    markEntityBlink(layer, 0);  // ignored
    markEntityBlink(layer, 12);
    addGroundMark(layer, 4, 5);
    addGroundMark(layer, 4, 5);
    EXPECT_EQ(layer.groundMarks.size(), 1u);
    // The first tick that finds entries starts the clocks at this time with phase 0; it does not
    // count as a step.
    tickFloatingDamageNumbers(layer, 1000);
    EXPECT_TRUE(layer.blinkRunning);
    EXPECT_EQ(layer.blinkPhase, 0);
    tickFloatingDamageNumbers(layer, 1099);
    EXPECT_EQ(layer.blinkPhase, 0);
    // Ticks at 1100, 1200 and so on to 1800 each bring exactly one step.
    for (int i = 1; i <= 8; ++i) tickFloatingDamageNumbers(layer, 1000 + 100 * i);
    EXPECT_EQ(layer.blinkPhase, 0);   // 8 steps, modulo 8
    EXPECT_EQ(layer.groundPhase, 2);  // 8 steps, modulo 6
    // Emptying one set stops only its own clock, on the next tick; the ground mark is still there,
    // so its clock runs on.
    layer.blinkMarked.clear();
    tickFloatingDamageNumbers(layer, 2000);
    EXPECT_FALSE(layer.blinkRunning);
    EXPECT_TRUE(layer.groundRunning);
}

}  // namespace

namespace {

TEST_F(FloatingTexts, HitsOnEverNewEntitiesKeepTheWaitingListAndTheCooldownsBounded) {
    // A server naming a new entity in every hit.
    for (int id = 1; id <= 5000; ++id) addDamageNumber(layer, id, 10, 0);
    // Each entity has a single hit, so the limit of eight per entity never applies and only the
    // overall cap holds the list down.
    EXPECT_EQ(layer.pending.size(), kMaxPendingDamage);
    EXPECT_EQ(layer.pending.back().entityId, 5000);  // the oldest went
    for (int frame = 0; frame < 400; ++frame) tickFloatingDamageNumbers(layer, 0);
    EXPECT_TRUE(layer.pending.empty());
    // Every number has risen and gone, and no spent cooldown stays behind.
    EXPECT_TRUE(layer.visible.empty());
    // One entry per entity would otherwise remain here for as long as the layer lives.
    EXPECT_TRUE(layer.cooldown.empty());
}

}  // namespace
