// Monster effects without drawing: following the snapshot's monsters, the
// preset lookup (prefixes, missing and unstatable files), burst repeats and
// where a particle-only monster's name goes.
#include "render/monster_effects.hpp"

#include "support/temp_dir.hpp"
#include "world/world_snapshot.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

namespace fs = std::filesystem;
using tavri::test::TempDir;

KivaVrEntity monster(std::int32_t id, std::int32_t effect, std::int32_t particle) {
    KivaVrEntity e;
    e.id = id;
    e.effect = effect;
    e.particle = particle;
    return e;
}

// The order is part of what the tests compare, so this follows the effects list rather than
// sorting.
std::vector<std::int32_t> ids(const KivaMonsterEffects& fx) {
    std::vector<std::int32_t> out;
    for (const KivaMonsterEffect& e : fx.effects) out.push_back(e.entityId);
    return out;
}

// The reference points into the effects list, so fetch it again after a sync. A missing id throws,
// which fails the test with a message instead of reading past the list.
const KivaMonsterEffect& effectOf(const KivaMonsterEffects& fx, std::int32_t id) {
    for (const KivaMonsterEffect& e : fx.effects)
        if (e.entityId == id) return e;
    throw std::runtime_error("no effect");
}

// The members are destroyed in reverse order, so the temporary folder outlives the effects that
// were set up with its path.
class MonsterEffects : public ::testing::Test {
protected:
    TempDir root;
    KivaMonsterEffects fx;
    KivaWorldSnapshot world;

    void SetUp() override { initMonsterEffects(fx, root.path()); }
    fs::path presetFile(const std::string& stem) const { return particlePresetDir(root.path()) / (stem + ".particle"); }
    // The given monsters replace the whole world, so leaving one out means that it has left.
    void sync(std::vector<KivaVrEntity> entities) {
        world.entities = std::move(entities);
        syncMonsterEffects(fx, &world);
    }
};

TEST_F(MonsterEffects, NamesAndTheBuiltInPresets) {
    EXPECT_EQ(mobPresetName(11), "mob_11");
    EXPECT_EQ(mobPresetName(0), "mob_0");
    // A negative particle number has no preset and gives an empty name, while 0 is an ordinary
    // number here.
    EXPECT_EQ(mobPresetName(-1), "");
    EXPECT_TRUE(isMobPresetName("mob_x"));
    EXPECT_FALSE(isMobPresetName("mob_"));
    EXPECT_FALSE(isMobPresetName("fireball"));
    // Nothing in the test writes these files; setting up the effects put them into the empty
    // folder.
    for (const char* stem : {"mob_11", "mob_12", "mob_13", "spell_cast", "spell_cast2"})
        EXPECT_TRUE(fs::is_regular_file(presetFile(stem))) << stem;
}

TEST_F(MonsterEffects, SyncFollowsTheMonstersAndRestartsOnAChange) {
    // A player, a monster without an effect value and one with no particle
    // number get nothing.
    sync({monster(12, 3, 11), monster(1002, 3, 11), monster(2005, 2, 12), monster(13, 1, 11), monster(14, 3, -1)});
    EXPECT_EQ(ids(fx), (std::vector<std::int32_t>{12, 2005}));
    // A sync only creates the entry. A frame of zero length does not spawn anything; the first
    // frame with time in it does.
    updateMonsterEffects(fx, 0.f);
    EXPECT_FALSE(effectOf(fx, 12).spawned);

    updateMonsterEffects(fx, 0.02f);
    for (std::int32_t id : {12, 2005}) {
        EXPECT_TRUE(effectOf(fx, id).spawned);
        EXPECT_TRUE(effectOf(fx, id).credit.prewarmed);  // the built-ins are continuous
        EXPECT_FALSE(effectOf(fx, id).particles.empty());
    }
    EXPECT_EQ(effectOf(fx, 2005).presetName, "mob_12");
    // This is a copy, so it can show that the next sync left the particles of 2005 untouched while
    // 12 was restarted.
    const KivaParticleList kept = effectOf(fx, 2005).particles;

    // 12 changes its particle number, 2005 stays as it was.
    sync({monster(12, 3, 13), monster(2005, 2, 12)});
    EXPECT_EQ(ids(fx), (std::vector<std::int32_t>{12, 2005}));
    EXPECT_EQ(effectOf(fx, 12).presetName, "mob_13");
    EXPECT_FALSE(effectOf(fx, 12).spawned);
    EXPECT_TRUE(effectOf(fx, 12).particles.empty());
    EXPECT_EQ(effectOf(fx, 2005).particles, kept);

    // Leaving drops the effect in the same frame; coming back starts afresh.
    sync({monster(12, 3, 13)});
    EXPECT_EQ(ids(fx), (std::vector<std::int32_t>{12}));
    sync({monster(2005, 2, 12), monster(12, 3, 13)});
    // 2005 comes after 12 although the world lists it first, so the order of the effects does not
    // follow the order of the monsters in the snapshot.
    EXPECT_EQ(ids(fx), (std::vector<std::int32_t>{12, 2005}));
    EXPECT_FALSE(effectOf(fx, 2005).spawned);

    // Without a world there are no monsters to follow, so all effects go.
    syncMonsterEffects(fx, nullptr);
    EXPECT_TRUE(fx.effects.empty());
}

TEST_F(MonsterEffects, WhoIsMadeOfParticles) {
    EXPECT_FALSE(hasMonsterEffectPreset(fx, -1));
    EXPECT_TRUE(hasMonsterEffectPreset(fx, 11));  // its file, before any sync
    EXPECT_FALSE(hasMonsterEffectPreset(fx, 99));
    // Being made of particles takes both effect value 3 and a preset that exists: 2 is only an
    // aura, and 99 has no file.
    EXPECT_TRUE(isParticleOnlyMonster(fx, 3, 11));
    EXPECT_FALSE(isParticleOnlyMonster(fx, 2, 11));
    EXPECT_FALSE(isParticleOnlyMonster(fx, 3, 99));
    struct Case {
        KivaVrEntity entity;
        bool withRecord, expected;
    };
    // With the effects at hand the preset must exist, so 99 is refused. Without them nothing can
    // be looked up, and a particle number above 0 is enough: 99 is accepted and 0 is not. Effect
    // value 2 and the player 1002 fail in either case shown here.
    for (const Case& c : {Case{monster(12, 3, 11), true, true}, Case{monster(12, 3, 99), true, false},
                          Case{monster(12, 3, 99), false, true}, Case{monster(12, 3, 0), false, false},
                          Case{monster(12, 2, 11), true, false}, Case{monster(1002, 3, 11), true, false}})
        EXPECT_EQ(entityShowsMonsterEffect(c.entity, c.withRecord ? &fx : nullptr), c.expected)
            << c.entity.id << " " << c.entity.effect << " " << c.entity.particle << " " << c.withRecord;
}

TEST_F(MonsterEffects, AMissingPresetIsLookedUpAgainInLaterFrames) {
    sync({monster(40, 3, 77), monster(41, 3, 77)});
    EXPECT_TRUE(fx.effects.empty());
    EXPECT_FALSE(isParticleOnlyMonster(fx, 3, 77));
    KivaParticlePreset p = initParticlePreset();
    p.name = "mob_77";
    p.groups.resize(1);
    ASSERT_TRUE(writeParticlePreset(presetFile("mob_77"), p));
    // The failed lookup must not be remembered for good, or the file written in between would
    // never be found. Both monsters then get an effect of their own from the one preset.
    sync({monster(40, 3, 77), monster(41, 3, 77)});
    EXPECT_EQ(ids(fx), (std::vector<std::int32_t>{40, 41}));
}

TEST_F(MonsterEffects, Mob1WithoutItsFilePlaysMob11) {
    sync({monster(7, 3, 1)});
    ASSERT_EQ(ids(fx), (std::vector<std::int32_t>{7}));
    // The effect keeps the name it asked for, mob_1, while the preset behind it is the one named
    // mob_11.
    EXPECT_EQ(effectOf(fx, 7).presetName, "mob_1");
    ASSERT_NE(monsterEffectPreset(fx, 1), nullptr);
    EXPECT_EQ(monsterEffectPreset(fx, 1)->name, "mob_11");
    EXPECT_TRUE(isParticleOnlyMonster(fx, 3, 1));
}

TEST_F(MonsterEffects, AnEntryThatCannotBeStatedCountsAsMissing) {
    // mob_5 points at itself; mob_1 too, so its lookup passes it by for mob_11.
    for (const char* stem : {"mob_5", "mob_1"}) fs::create_symlink(presetFile(stem), presetFile(stem));
    // Asking for the state of a link to itself gives an error, not a plain "not found", and that
    // error must not stop the lookup by throwing.
    EXPECT_FALSE(hasMonsterEffectPreset(fx, 5));
    // Before a sync only the monster's own file is asked for, so mob_11 does not help here. The
    // sync below does use it, which is why monster 9 gets an effect and monster 8 does not.
    EXPECT_FALSE(hasMonsterEffectPreset(fx, 1));
    sync({monster(8, 3, 5), monster(9, 3, 1)});
    EXPECT_EQ(ids(fx), (std::vector<std::int32_t>{9}));
    EXPECT_EQ(monsterEffectPreset(fx, 1)->name, "mob_11");
}

TEST_F(MonsterEffects, ABurstPresetReplaysWithoutAGap) {
    KivaParticlePreset p = initParticlePreset();
    p.name = "mob_30";
    p.continuous = false;
    p.burst_duration_sec = 0.5f;
    KivaParticleGroup g;
    g.count = 5;
    p.groups = {g};
    ASSERT_TRUE(writeParticlePreset(presetFile("mob_30"), p));
    sync({monster(3, 2, 30)});
    for (int frame = 1; frame <= 4; ++frame) {
        // 0.125 has an exact binary form, so four frames add up to exactly 0.5 and the burst ends
        // on the fourth without a rounding error.
        updateMonsterEffects(fx, 0.125f);
        ASSERT_EQ(effectOf(fx, 3).particles.size(), 5u);
        const float expected = frame == 4 ? 0.f : 0.125f * static_cast<float>(frame);
        EXPECT_FLOAT_EQ(effectOf(fx, 3).elapsed, expected) << frame;
    }
    // The fourth frame reached the duration: a fresh burst, aged that frame only.
    for (const KivaParticle& q : effectOf(fx, 3).particles) EXPECT_FLOAT_EQ(q.age, 0.125f);
}

TEST_F(MonsterEffects, TheNameGoesAboveTheHighestParticle) {
    float x = 0.f, y = 0.f;
    EXPECT_FALSE(monsterEffectLabelAnchor(fx, 12, 3, 11, 10.f, 10.f, x, y));  // not cached yet
    sync({monster(12, 3, 11)});
    // Effect value 2 is an aura around a visible monster, so it gets no anchor even though the
    // preset is loaded by now.
    EXPECT_FALSE(monsterEffectLabelAnchor(fx, 12, 2, 11, 10.f, 10.f, x, y));
    // No particles yet: the preset's reach, the haze's (1 + 0.24) * 24 plus
    // half of 0.2 cells of 32.
    ASSERT_TRUE(monsterEffectLabelAnchor(fx, 12, 3, 11, 10.f, 10.f, x, y));
    // Tile 10 starts at pixel 200 and its centre is 10 further, at 210. The name goes 36.96 above
    // that for the reach and 4 more as a gap, at 169.04.
    EXPECT_FLOAT_EQ(x, 210.f);
    EXPECT_NEAR(y, 210.f - (29.76f + 3.2f + 4.f) - 4.f, 1e-3);

    // Straight up at 60 pixels, fully grown, half a cell wide; a particle
    // not started and one long faded count for nothing.
    KivaParticle high;
    // The y axis points down on the screen, so minus a quarter turn points straight up.
    high.angle = -std::numbers::pi_v<float> / 2.f;
    high.radius = 60.f;
    high.grow_sec = 0.5f;
    // The age equals the growing time, so the particle has reached its peak size: half of 0.5
    // cells of 32 is 8 pixels.
    high.age = 0.5f;
    high.size_at_birth = 0.5f;
    high.size_at_peak = 0.5f;
    KivaParticle waiting = high, faded = high;
    // Both lie far above the third particle. Counting either would put the name at 210 - 200 - 8 -
    // 4 = -2 instead of 138.
    waiting.radius = faded.radius = 200.f;
    waiting.delay_sec = 1.f;
    faded.age = 5.f;
    fx.effects[0].particles = {waiting, high, faded};
    ASSERT_TRUE(monsterEffectLabelAnchor(fx, 12, 3, 11, 10.f, 10.f, x, y));
    EXPECT_NEAR(y, 210.f - 60.f - 8.f - 4.f, 1e-3);
}

TEST_F(MonsterEffects, ClearingForgetsTheEditedPresets) {
    sync({monster(12, 3, 12)});
    ASSERT_NE(monsterEffectPreset(fx, 12), nullptr);
    // The edit needs a copy, because the pointer leads into the loaded presets and clearing drops
    // them.
    KivaParticlePreset edited = *monsterEffectPreset(fx, 12);
    edited.emission_rate = 7.f;
    fs::remove(presetFile("mob_12"));
    ASSERT_TRUE(writeParticlePreset(presetFile("mob_12"), edited));
    sync({monster(12, 3, 12)});
    // The file has changed, but a sync keeps using the preset that is already loaded.
    EXPECT_NE(monsterEffectPreset(fx, 12)->emission_rate, 7.f);
    clearMonsterEffects(fx);
    EXPECT_TRUE(fx.effects.empty());
    // This lookup only sees loaded presets and never reads the file itself, so it finds nothing
    // until the next sync loads mob_12 again with the rate of 7.
    EXPECT_EQ(monsterEffectPreset(fx, 12), nullptr);
    sync({monster(12, 3, 12)});
    EXPECT_EQ(monsterEffectPreset(fx, 12)->emission_rate, 7.f);
}

}  // namespace
