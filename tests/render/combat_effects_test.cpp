// Combat effects without drawing: which events start what, the anchors an
// effect fixes at its start, the cap, ageing and expiry, and the geometry of
// gazes and trails.
#include "render/combat_effects.hpp"
#include "render/effect_anchors.hpp"
#include "support/temp_dir.hpp"
#include "world/local_walk_state.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tavri::test::TempDir;

// Checks the state of combat effects without a render target: a start call appends entries to one
// list, an update ages them and makes their particles, and a separate expiry call removes the
// finished ones. The fixture gives each test a temporary folder into which the built-in presets
// are written, and starting an effect depends on its preset being loaded. The last tests call the
// gaze and trail functions directly with plain values, as those need no effect list.
class CombatEffects : public ::testing::Test {
protected:
    void SetUp() override { initCombatEffects(effects, root.path()); }
    TempDir root;
    KivaCombatEffects effects;
};

TEST_F(CombatEffects, AttackTypesAndMonsterActionsStartTheirPresets) {
    struct Case {
        int type;
        const char* name;  // nullptr: nothing starts
        KivaEffectFlight flight;
        float flightSec;
        bool red;
    };
    // Types 2 and 9 enclose the range that starts something. Types 5 and 7 are both bolts of 0.55
    // s and differ in preset name and the red flag; an area effect has no flight time.
    const Case cases[] = {{2, nullptr, {}, 0.f, false},
                          {3, "fireball", KivaEffectFlight::projectile, 0.42f, false},
                          {4, "iceball", KivaEffectFlight::projectile, 0.42f, false},
                          {5, "lightning", KivaEffectFlight::bolt, 0.55f, false},
                          {6, "magicshot", KivaEffectFlight::projectile, 0.35f, false},
                          {7, "red_lightning", KivaEffectFlight::bolt, 0.55f, true},
                          {8, "fire_storm", KivaEffectFlight::area, 0.f, false},
                          {9, nullptr, {}, 0.f, false}};
    for (const Case& c : cases) {
        // Each case counts from an empty list, so the size check sees just its own effect.
        clearCombatEffects(effects);
        startCombatEffectForAttack(effects, 1001, 1002, c.type, nullptr);
        SCOPED_TRACE(c.type);
        if (!c.name) {
            EXPECT_TRUE(effects.effects.empty());
            continue;
        }
        ASSERT_EQ(effects.effects.size(), 1u);
        const KivaCombatEffect& e = effects.effects[0];
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.flight, c.flight);
        EXPECT_FLOAT_EQ(e.flight_sec, c.flightSec);
        EXPECT_EQ(e.red, c.red);
        // A null position context leaves both anchors open, to be looked up later.
        EXPECT_FALSE(e.startFixed || e.endFixed);
        KivaEffectFlight byName{};
        // Starts at -1 so that a lookup which leaves it unwritten cannot pass for the 0 s of an
        // area effect.
        float secByName = -1.f;
        EXPECT_TRUE(flightParamsForEffectName(c.name, byName, secByName));
        EXPECT_EQ(byName, c.flight);
        EXPECT_FLOAT_EQ(secByName, c.flightSec);
    }

    clearCombatEffects(effects);
    // Action 0 starts three gazes at once, with lateral values -1, 0 and 1: one beam in the middle
    // and one on each side.
    startMonsterCombatEffect(effects, 12, 3, 0);
    ASSERT_EQ(effects.effects.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(effects.effects[i].name, "fire_gaze");
        EXPECT_EQ(effects.effects[i].flight, KivaEffectFlight::gaze);
        EXPECT_EQ(effects.effects[i].lateral, static_cast<float>(i - 1));
        EXPECT_EQ(effects.effects[i].direction, 3);
        EXPECT_FLOAT_EQ(effects.effects[i].flight_sec, 0.38f);
    }
    startMonsterCombatEffect(effects, 12, 0, 1);
    // Action 2 adds nothing: the list grows from three to four through the storm of action 1
    // alone.
    startMonsterCombatEffect(effects, 12, 0, 2);
    ASSERT_EQ(effects.effects.size(), 4u);
    EXPECT_EQ(effects.effects[3].name, "fire_storm");
    EXPECT_EQ(effects.effects[3].flight, KivaEffectFlight::area);
    KivaEffectFlight unused{};
    float sec = 0.f;
    // An unknown name is reported by the return value.
    EXPECT_FALSE(flightParamsForEffectName("spell_cast", unused, sec));
}

TEST_F(CombatEffects, TheFortyNinthEffectDropsTheOldest) {
    // Caster ids 1 to 49 number the effects by age. With 48 places the 49th start pushes out
    // caster 1, which leaves 2 at the front and 49 at the back.
    for (std::int32_t id = 1; id <= 49; ++id) startCombatEffectForAttack(effects, id, 0, 6, nullptr);
    ASSERT_EQ(effects.effects.size(), kMaxCombatEffects);
    EXPECT_EQ(effects.effects.front().casterId, 2);
    EXPECT_EQ(effects.effects.back().casterId, 49);
}

TEST_F(CombatEffects, AMissingPresetStartsNothingUntilTheBuiltInIsWrittenAgain) {
    const std::filesystem::path storm = particlePresetDir(root.path()) / "fire_storm.particle";
    ASSERT_TRUE(std::filesystem::remove(storm));
    // The presets are held in memory, so removing the file takes effect only when they are read
    // again.
    reloadCombatEffects(effects);
    startCombatEffectForAttack(effects, 1001, 0, 8, nullptr);
    startMonsterCombatEffect(effects, 12, 0, 1);
    EXPECT_TRUE(effects.effects.empty());
    // Initialising writes the missing preset file back and loads it, after which the same monster
    // action works.
    initCombatEffects(effects, root.path());
    EXPECT_TRUE(std::filesystem::is_regular_file(storm));
    startMonsterCombatEffect(effects, 12, 0, 1);
    EXPECT_EQ(effects.effects.size(), 1u);
}

TEST_F(CombatEffects, WithAPositionContextTheAnchorsFoundAtTheStartStayFixed) {
    KivaWorldSnapshot snapshot;
    KivaVrEntity target;
    target.id = 1005;
    target.tileX = 90;
    target.tileY = 63;
    snapshot.entities.push_back(target);
    KivaMotionTable motion;
    KivaLocalWalkState walk;
    walk.drawX = 86.5f;  // the local player's tile centre: tile (86, 63)
    walk.drawY = 63.5f;
    const KivaEffectPositionContext context{&snapshot, &motion, &walk, 1000, nullptr};
    // In pixels the caster's figure is at (1730, 1250), 20 above its cell centre (1730, 1270); the
    // target's cell centre is (1810, 1270).
    const sf::Vector2f casterFigure(86.5f * 20.f, 63.5f * 20.f - 20.f);
    const sf::Vector2f casterCell(86.5f * 20.f, 63.5f * 20.f);
    const sf::Vector2f targetCell(90.5f * 20.f, 63.5f * 20.f);

    startCombatEffectForAttack(effects, 1000, 1005, 3, &context);  // fireball
    startCombatEffectForAttack(effects, 1000, 1005, 7, &context);  // red bolt: the end only
    startCombatEffectForAttack(effects, 1000, 1005, 8, &context);  // storm: the caster's cell
    // The caster is still found, through the walk state, so its start is fixed while the end stays
    // open.
    startCombatEffectForAttack(effects, 1000, 1077, 3, &context);  // a target nowhere to be found
    ASSERT_EQ(effects.effects.size(), 4u);
    const KivaCombatEffect& ball = effects.effects[0];
    EXPECT_TRUE(ball.startFixed && ball.endFixed);
    EXPECT_EQ(ball.start, casterFigure);
    EXPECT_EQ(ball.end, targetCell);
    const KivaCombatEffect& bolt = effects.effects[1];
    EXPECT_FALSE(bolt.startFixed);
    EXPECT_TRUE(bolt.endFixed);
    EXPECT_EQ(bolt.end, targetCell);
    const KivaCombatEffect& storm = effects.effects[2];
    EXPECT_TRUE(storm.startFixed);
    EXPECT_FALSE(storm.endFixed);
    EXPECT_EQ(storm.start, casterCell);
    EXPECT_TRUE(effects.effects[3].startFixed);
    EXPECT_FALSE(effects.effects[3].endFixed);
}

TEST_F(CombatEffects, EffectsSpawnOnTheirFirstUpdateAndEndWithTheirBurst) {
    startCombatEffectForAttack(effects, 1001, 1002, 3, nullptr);
    // This reference points into the effect list, so it is used only until the expiry calls below,
    // which may remove the entry.
    KivaCombatEffect& e = effects.effects[0];
    EXPECT_FALSE(e.spawned);
    EXPECT_FLOAT_EQ(e.duration_sec, 0.55f);
    updateCombatEffects(effects, 0.f);
    // Steps of zero or less do not age an effect and do not make its particles.
    updateCombatEffects(effects, -1.f);
    EXPECT_FALSE(e.spawned);
    updateCombatEffects(effects, 0.3f);
    EXPECT_TRUE(e.spawned);
    EXPECT_EQ(e.particles.size(), 16u);  // four core glows, twelve trail sparks
    // The newborn particles are aged by the whole first step, not left at 0.
    EXPECT_FLOAT_EQ(e.particles[0].age, 0.3f);
    expireCombatEffects(effects);
    ASSERT_EQ(effects.effects.size(), 1u);
    // 0.3 + 0.25 reaches the duration of 0.55 s, and reaching it is enough to expire. That is 0.13
    // s beyond the fireball's flight of 0.42 s.
    updateCombatEffects(effects, 0.25f);
    expireCombatEffects(effects);
    EXPECT_TRUE(effects.effects.empty());
}

TEST(CombatEffectGeometry, AGazeReaches130AlongItsDirectionAndItsBeamsSpreadSideways) {
    const sf::Vector2f start(100.f, 200.f);
    // Direction 3 adds 130 on both axes, so a diagonal gaze is longer than a straight one.
    const sf::Vector2f middle = gazeEndPoint(start, 3, 0.f);
    EXPECT_FLOAT_EQ(middle.x, 230.f);
    EXPECT_FLOAT_EQ(middle.y, 330.f);
    const sf::Vector2f left = gazeEndPoint(start, 3, -1.f) - middle;
    const sf::Vector2f right = gazeEndPoint(start, 3, 1.f) - middle;
    // The side beams end 30 pixels from the middle one, at right angles to the gaze: 30 / sqrt(2)
    // = 21.21 on each axis.
    EXPECT_NEAR(right.x, 21.21f, 0.01f);
    EXPECT_NEAR(right.y, -21.21f, 0.01f);
    EXPECT_NEAR(left.x, -21.21f, 0.01f);
    EXPECT_NEAR(left.y, 21.21f, 0.01f);
    // Directions wrap modulo 8.
    EXPECT_EQ(gazeEndPoint(start, 11, 0.f), middle);
    // Direction 0 points up the screen: 200 - 130 = 70.
    EXPECT_EQ(gazeEndPoint(start, 0, 0.f), sf::Vector2f(100.f, 70.f));
}

TEST(CombatEffectGeometry, TrailGhostsFollowTheStepsOrTheNamedDefaults) {
    KivaParticlePreset preset;
    // With no steps set the preset's name decides: magicshot gets no trail, fireball gets four
    // ghosts 0.048 s apart.
    preset.motion_trail_steps = 0;
    preset.name = "magicshot";
    EXPECT_TRUE(motionTrailTimes(preset, 0.3f, 0.35f).empty());
    preset.name = "fireball";
    const std::vector<float> ghosts = motionTrailTimes(preset, 0.3f, 0.42f);
    ASSERT_EQ(ghosts.size(), 4u);
    // Oldest first: 0.108, 0.156, 0.204 and 0.252 s.
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(ghosts[k], 0.3f - 0.048f * static_cast<float>(4 - k), 1e-5f);
    // Ghosts not yet born, a trail asked for with no step, a flight just begun.
    EXPECT_EQ(motionTrailTimes(preset, 0.1f, 0.42f).size(), 2u);
    EXPECT_TRUE(motionTrailTimes(preset, 0.02f, 0.42f).empty());
    // Steps set on the preset take the place of the defaults for its name, but they also need a
    // spacing above zero.
    preset.motion_trail_steps = 3;
    preset.motion_trail_step_sec = 0.f;
    EXPECT_TRUE(motionTrailTimes(preset, 0.3f, 0.42f).empty());
    preset.motion_trail_step_sec = 0.042f;
    EXPECT_EQ(motionTrailTimes(preset, 0.3f, 0.42f).size(), 3u);
}

}  // namespace
