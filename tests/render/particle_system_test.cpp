// The particle system without drawing: bursts, the steady stream, prewarming
// and ageing, the burst cap and the fixed-seed generators.
#include "render/particle_builtins.hpp"
#include "render/particle_system.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The count has no effect for ray_stations, where the number of rays times the stations on each
// decides; the tests set those fields afterwards.
KivaParticleGroup group(KivaParticleEmit emit, int count) {
    KivaParticleGroup g;
    g.emit = emit;
    g.count = count;
    return g;
}

// Two groups of different kinds, so the stream has more than one to draw from. The amount emitted
// follows the rate and the cap, not the counts 3 and 1.
KivaParticlePreset continuousPreset(float rate, int maxParticles) {
    KivaParticlePreset p;
    p.continuous = true;
    p.emission_rate = rate;
    p.max_particles = maxParticles;
    p.groups = {group(KivaParticleEmit::random, 3), group(KivaParticleEmit::core_glow, 1)};
    return p;
}

TEST(ParticleSystem, UpdateWithoutTimeChangesNothing) {
    KivaParticleEmitter emitter;
    setEmitterPreset(emitter, continuousPreset(60.f, 64));
    KivaParticleList particles(5);
    KivaEmissionCredit credit;
    // A negative step must do nothing as well; otherwise ages and credit would run backwards.
    for (float dt : {0.f, -0.5f}) {
        updateParticles(emitter, particles, dt, &credit);
        EXPECT_EQ(particles, KivaParticleList(5));
        EXPECT_EQ(credit.credit, 0.f);
    }
}

TEST(ParticleSystem, StreamEmitsByRateAndKeepsTheBacklogAtTheCap) {
    KivaParticleEmitter emitter;
    setEmitterPreset(emitter, continuousPreset(60.f, 4));
    KivaParticleList particles;
    KivaEmissionCredit credit;
    // 60 per second x 0.05 s earns a credit of 3, spent at once on three particles.
    updateParticles(emitter, particles, 0.05f, &credit);
    EXPECT_EQ(particles.size(), 3u);
    EXPECT_NEAR(credit.credit, 0.f, 1e-4);
    // At the cap of 4 the credit grows; once everything expired the backlog
    // is paid out up to the cap again.
    updateParticles(emitter, particles, 0.05f, &credit);
    EXPECT_EQ(particles.size(), 4u);
    // Another 3 are earned but only one place is free, so 2 stay in the credit.
    EXPECT_NEAR(credit.credit, 2.f, 1e-4);
    updateParticles(emitter, particles, 30.f, &credit);
    EXPECT_EQ(particles.size(), 4u);
    // Age 0 after a step of 30 s shows the order inside the update: old particles age and expire
    // first, then new ones are added without being aged.
    for (const KivaParticle& p : particles) EXPECT_EQ(p.age, 0.f);
    // Without a credit (a burst owner) nothing is emitted or removed.
    KivaParticleList aged(2);
    updateParticles(emitter, aged, 100.f, nullptr);
    EXPECT_EQ(aged.size(), 2u);
    EXPECT_EQ(aged[0].age, 100.f);
}

TEST(ParticleSystem, EmptyRaysAndDisabledGroupsSpawnNothing) {
    KivaParticlePreset rays;
    rays.continuous = true;
    rays.groups = {group(KivaParticleEmit::ray_stations, 1)};
    // No rays means no places to spawn at, although the count is 1.
    rays.groups[0].ray_count = 0;
    KivaParticleList particles;
    spawnParticleBurst(rays, particles);
    EXPECT_TRUE(particles.empty());
    KivaParticleEmitter emitter;
    setEmitterPreset(emitter, rays);
    KivaEmissionCredit credit;
    // A second of credit is due, but no group can supply a particle; the update has to return all
    // the same.
    updateParticles(emitter, particles, 1.f, &credit);
    EXPECT_TRUE(particles.empty());

    KivaParticlePreset disabled = continuousPreset(60.f, 64);
    for (auto& g : disabled.groups) g.enabled = false;
    setEmitterPreset(emitter, disabled);
    updateParticles(emitter, particles, 1.f, &credit);
    spawnParticleBurst(disabled, particles);
    prewarmParticles(disabled, particles, credit);
    EXPECT_TRUE(particles.empty());
}

TEST(ParticleSystem, BurstFollowsTheGroups) {
    const KivaParticlePreset cast = makeDefaultSpellCastPreset();
    KivaParticleList particles;
    spawnParticleBurst(cast, particles);
    // 4 rays x 5 stations, 28 scatter, 18 inner, 8 core.
    ASSERT_EQ(particles.size(), 20u + 28u + 18u + 8u);
    for (std::size_t i = 0; i < 20; ++i) {
        // Stations run within each ray: index 7 is ray 1, station 2, with a middle radius of 34 +
        // 2 x 2 = 38 and limits of 33.44 and 41.04.
        const std::size_t ray = i / 5, station = i % 5;
        EXPECT_EQ(particles[i].warm, ray == 1 || ray == 2);
        EXPECT_EQ(particles[i].size_at_peak, 1.f);
        EXPECT_GE(particles[i].radius, 0.88f * (34.f + 2.f * station) - 1e-3f);
        EXPECT_LE(particles[i].radius, 1.08f * (34.f + 2.f * station) + 1e-3f);
    }
    // The core group comes last, after 20 + 28 + 18 = 66 particles.
    for (std::size_t i = 66; i < particles.size(); ++i) {
        const KivaParticle& p = particles[i];
        EXPECT_TRUE(p.core);
        EXPECT_EQ(p.radius, 0.f);
        EXPECT_EQ(p.size_at_birth, 0.35f);
        EXPECT_GE(p.grow_sec, 0.42f);
        EXPECT_LT(p.grow_sec, 0.54f);
        // No channel goes above 255, so this sum is reached only by pure white.
        EXPECT_EQ(p.color_r + p.color_g + p.color_b, 3 * 255);
    }
}

TEST(ParticleSystem, AHugeCountIsCappedBeforeAllocating) {
    KivaParticlePreset p;
    p.groups = {group(KivaParticleEmit::random, 2000000000), group(KivaParticleEmit::core_glow, 5)};
    KivaParticleList particles;
    spawnParticleBurst(p, particles);
    EXPECT_EQ(particles.size(), kMaxParticlesPerEffect);
    p.groups = {group(KivaParticleEmit::ray_stations, 1)};
    // The product is 4,000,000,000,000, far past 32 bits, so the cap must hold without the
    // multiplication wrapping round.
    p.groups[0].ray_count = 2000000;
    p.groups[0].stations_per_ray = 2000000;
    spawnParticleBurst(p, particles);
    EXPECT_EQ(particles.size(), kMaxParticlesPerEffect);
    // Well above every built-in burst.
    for (const auto& preset : builtinCombatPresets()) {
        spawnParticleBurst(preset, particles);
        // With a cap of 1024, each of these bursts must stay below 64 particles.
        EXPECT_LT(particles.size() * 16, kMaxParticlesPerEffect) << preset.name;
    }
}

TEST(ParticleSystem, PrewarmFillsThreeQuartersOfTheCapWithSpreadAges) {
    const KivaParticlePreset mob = builtinMobPresets()[0];  // max 96
    KivaParticleList particles;
    // Starts with credit left and not prewarmed, so the checks below show that both fields are
    // really set.
    KivaEmissionCredit credit{5.f, false};
    prewarmParticles(mob, particles, credit);
    // 96 x 3/4 = 72.
    EXPECT_EQ(particles.size(), 72u);
    EXPECT_EQ(credit.credit, 0.f);
    EXPECT_TRUE(credit.prewarmed);
    float oldest = 0.f;
    for (const KivaParticle& p : particles) oldest = std::max(oldest, p.age);
    EXPECT_GT(oldest, 0.f);
    // The bound is 3.37 / 3, about 1.123 s, with a little room for float rounding.
    EXPECT_LT(oldest, (0.75f + 0.54f + 1.04f + 1.04f) / 3.f + 1e-4f);  // L of the three groups
    KivaParticlePreset small = mob;
    small.max_particles = 4;
    prewarmParticles(small, particles, credit);
    // Three quarters of 4 would be 3, but prewarming doesn't go below 4.
    EXPECT_EQ(particles.size(), 4u);
}

TEST(ParticleSystem, FirstBurstIsTheSameOnEveryFreshThread) {
    auto firstBurst = [](const KivaParticlePreset& preset) {
        KivaParticleList out;
        // A new thread starts its generator from the fixed seed. The join comes before the return
        // because the thread writes into the local list.
        std::thread([&] { spawnParticleBurst(preset, out); }).join();
        return out;
    };
    for (const KivaParticlePreset& preset : {makeDefaultSpellCastPreset(), builtinCombatPresets()[5]}) {
        const KivaParticleList a = firstBurst(preset);
        const KivaParticleList b = firstBurst(preset);
        // Two empty lists would compare equal and prove nothing.
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, b) << preset.name;
    }
    // Within a thread the generator moves on.
    KivaParticleList first, second;
    // Both bursts share one thread, so the second continues the random sequence where the first
    // stopped.
    std::thread([&] {
        spawnParticleBurst(makeDefaultSpellCastPreset(), first);
        spawnParticleBurst(makeDefaultSpellCastPreset(), second);
    }).join();
    EXPECT_NE(first, second);
}

}  // namespace
