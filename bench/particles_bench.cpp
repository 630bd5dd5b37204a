// Drawing a heavy particle burst (the fire storm's two groups at twice their
// counts, 104 particles) 22 times a frame as a storm does, batched into
// one vertex array per pass (particle_burst_batch 1) against one sprite per
// particle (0). Each frame waits for the renderer (glFinish). Counters:
// particles and draw calls per frame. Needs a display (run under xvfb-run).

#include <benchmark/benchmark.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Context.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/settings.hpp"
#include "render/frame_timing.hpp"
#include "render/particle_builtins.hpp"
#include "render/particle_system.hpp"

#include "particle_atlas_root.hpp"

namespace {

namespace fs = std::filesystem;

KivaParticlePreset heavyPreset() {
    KivaParticlePreset storm = builtinCombatPresets()[5];
    for (KivaParticleGroup& g : storm.groups) g.count *= 2;
    return storm;
}

void BM_StormBurstDraw(benchmark::State& state) {
    static const fs::path root = bench::particleAtlasRoot("tavri_particles_bench");
    resetSettingsToDefaults();
    applySetting("particle_burst_batch", state.range(0) ? "1" : "0");
    sf::RenderTexture target;
    if (!target.create(512, 512)) {
        state.SkipWithError("no render texture");
        return;
    }
    KivaFrameTiming timing;
    KivaParticleEmitter emitter;
    emitter.frameTiming = &timing;
    setEmitterDataRoot(emitter, root);
    setEmitterPreset(emitter, heavyPreset());
    KivaParticleList particles;
    spawnParticleBurst(emitter, particles);
    updateParticles(emitter, particles, 0.2f, nullptr);
    using Finish = void (*)();
    const auto finish = reinterpret_cast<Finish>(sf::Context::getFunction("glFinish"));
    (void)target.setActive(true);
    for (auto _ : state) {
        timing.active = true;
        timing.current = {};
        target.clear();
        for (int k = 0; k < 22; ++k)
            drawParticles(emitter, target, particles, 0.2f, {256.f + (k % 5) * 20.f, 256.f - (k / 5) * 20.f}, 0);
        target.display();
        if (finish) finish();
    }
    state.counters["particles"] = timing.current.particles;
    state.counters["draws"] = timing.current.draws;
    resetSettingsToDefaults();
}
BENCHMARK(BM_StormBurstDraw)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
