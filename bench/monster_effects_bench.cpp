// The monster effects' per-frame work for 50 monsters whose preset is
// missing: the snapshot sync looks each preset up in the preset folder again
// every frame, the entity pass asks whether each has a preset file, and the
// update finds nothing to run. Argument 0: 50 different particle numbers;
// 1: all 50 share one number. The folder holds the 12 built-in presets.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "render/monster_effects.hpp"
#include "render/particle_builtins.hpp"
#include "world/world_snapshot.hpp"
#include "temp_root.hpp"

namespace {

namespace fs = std::filesystem;

fs::path presetRoot() {
    const fs::path root = bench::freshTempRoot("tavri_monster_effects_bench");
    ensureBuiltinCombatPresets(root);
    return root;
}

void BM_MissingMonsterPresetsFrame(benchmark::State& state) {
    static const fs::path root = presetRoot();
    KivaMonsterEffects effects;
    initMonsterEffects(effects, root);
    KivaWorldSnapshot world;
    for (int i = 0; i < 50; ++i) {
        KivaVrEntity e;
        e.id = 100 + i;
        e.effect = 3;
        e.particle = state.range(0) ? 500 : 500 + i;
        world.entities.push_back(e);
    }
    for (auto _ : state) {
        syncMonsterEffects(effects, &world);
        int shown = 0;
        // The entity pass's two questions per monster.
        for (const KivaVrEntity& e : world.entities)
            shown +=
                hasMonsterEffectPreset(effects, e.particle) && isParticleOnlyMonster(effects, e.effect, e.particle);
        updateMonsterEffects(effects, 1.f / 60.f);
        benchmark::DoNotOptimize(shown);
    }
    state.counters["effects"] = static_cast<double>(effects.effects.size());
}
BENCHMARK(BM_MissingMonsterPresetsFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
