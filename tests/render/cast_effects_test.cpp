// The spell-cast glows without drawing: the cap, restarts, the preset read
// from the data root and both ways a glow ends.
#include "render/cast_effects.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using tavri::test::TempDir;

// Lists the casters in stored order, oldest first, so the checks can see both who remains and who
// was dropped.
std::vector<std::int32_t> glowIds(const KivaCastEffects& effects) {
    std::vector<std::int32_t> ids;
    for (const KivaCastEffect& g : effects.glows) ids.push_back(g.entityId);
    return ids;
}

TEST(CastEffects, TheTwentyFifthCasterDropsTheOldestAndARepeatRestarts) {
    KivaCastEffects effects;
    // Zero and negative ids name no caster and must not take up a glow.
    startCastEffect(effects, 0, 100);
    startCastEffect(effects, -4, 100);
    EXPECT_TRUE(effects.glows.empty());
    for (std::int32_t id = 1; id <= 24; ++id) startCastEffect(effects, id, 100);
    // Lets the glows spawn particles, so that the restart below has something to clear.
    updateCastEffects(effects, 0.25f);
    ASSERT_EQ(effects.glows.size(), 24u);
    ASSERT_FALSE(effects.glows[4].particles.empty());

    // Caster 5 again: its glow starts over in place.
    startCastEffect(effects, 5, 900);
    ASSERT_EQ(effects.glows.size(), 24u);
    // Ids were started in order from 1, so caster 5 sits at index 4. Read it before the next
    // start, which drops the front glow and shifts the positions.
    const KivaCastEffect& again = effects.glows[4];
    EXPECT_EQ(again.entityId, 5);
    EXPECT_EQ(again.startMs, 900u);
    EXPECT_EQ(again.elapsed, 0.f);
    EXPECT_FALSE(again.spawned);
    EXPECT_TRUE(again.particles.empty());

    // One past the cap of 24: caster 1 goes and 2 to 25 remain.
    startCastEffect(effects, 25, 950);
    const std::vector<std::int32_t> ids = glowIds(effects);
    ASSERT_EQ(ids.size(), 24u);
    EXPECT_EQ(ids.front(), 2);
    EXPECT_EQ(ids.back(), 25);
}

TEST(CastEffects, AGlowEndsWithItsBurstOrAfterThreeSecondsOfWallClock) {
    TempDir root;
    const std::filesystem::path dir = particlePresetDir(root.path());
    std::filesystem::create_directories(dir);
    // Must be written before initCastEffects, which reads it. The temporary stream closes at the
    // end of the statement, so the content is on disk by then.
    std::ofstream(dir / "spell_cast.particle") << "name=spell_cast\nburst_duration_sec=0.5\n[group]\ncount=3\n";
    KivaCastEffects effects;
    initCastEffects(effects, root.path());
    EXPECT_EQ(effects.preset.burst_duration_sec, 0.5f);
    // The second cast file was missing, so initialising wrote it.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "spell_cast2.particle"));

    startCastEffect(effects, 7, 10'000);
    updateCastEffects(effects, 0.f);  // no time: nothing spawns
    EXPECT_FALSE(effects.glows[0].spawned);
    updateCastEffects(effects, 0.3f);
    EXPECT_EQ(effects.glows[0].particles.size(), 3u);
    expireCastEffects(effects, 10'000);
    EXPECT_EQ(glowIds(effects), (std::vector<std::int32_t>{7}));
    // 0.3 + 0.2 reaches the burst length of 0.5 seconds. The clock passed to expire still equals
    // the start time, so only the elapsed time can end this glow.
    updateCastEffects(effects, 0.2f);
    expireCastEffects(effects, 10'000);
    EXPECT_TRUE(effects.glows.empty());

    // Wall clock: exactly 3000 ms keeps it, a clock gone back keeps it.
    startCastEffect(effects, 8, 20'000);
    expireCastEffects(effects, 23'000);
    // This clock lies before the start; an unsigned difference would wrap to a huge age and drop
    // the glow wrongly.
    expireCastEffects(effects, 5'000);
    EXPECT_EQ(glowIds(effects), (std::vector<std::int32_t>{8}));
    // No update has run for caster 8, so its end comes from the wall clock alone, at 3001 ms.
    expireCastEffects(effects, 23'001);
    EXPECT_TRUE(effects.glows.empty());

    startCastEffect(effects, 9, 0);
    clearCastEffects(effects);
    EXPECT_TRUE(effects.glows.empty());
}

TEST(CastEffects, AnUnreadableCastPresetFallsBackToTheBuiltIn) {
    TempDir root;
    const std::filesystem::path dir = particlePresetDir(root.path());
    std::filesystem::create_directories(dir);
    // Both cast files exist, so nothing is written, and neither reads.
    std::ofstream(dir / "spell_cast.particle") << "name=spell_cast\n";
    std::ofstream(dir / "spell_cast2.particle") << "archived=1\n[group]\n";
    KivaCastEffects effects;
    initCastEffects(effects, root.path());
    EXPECT_EQ(effects.preset, makeDefaultSpellCastPreset());
    // The emitter holds a preset of its own, so the fallback has to reach both places.
    EXPECT_EQ(effects.emitter.preset, makeDefaultSpellCastPreset());
}

}  // namespace
