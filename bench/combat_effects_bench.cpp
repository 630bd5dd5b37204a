// A busy fight: 48 combat effects at once (fireballs, ice balls, magic
// shots, blue and red lightning and fire storms, eight of each) drawn in the
// frame's "cbt" and "bolt" phases, batched into one vertex array per
// particle pass (particle_burst_batch 1) against one sprite per particle
// (0). Each frame waits for the renderer (glFinish). Counters: particles
// and draw calls per frame. Needs a display (run under xvfb-run).

#include <benchmark/benchmark.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Context.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/settings.hpp"
#include "render/camera.hpp"
#include "render/combat_effects.hpp"
#include "render/effect_anchors.hpp"
#include "render/frame_timing.hpp"
#include "render/playfield_frame.hpp"
#include "world/local_walk_state.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include "particle_atlas_root.hpp"

namespace {

namespace fs = std::filesystem;

void BM_CombatEffectsDraw(benchmark::State& state) {
    static const fs::path root = bench::particleAtlasRoot("tavri_combat_bench");
    resetSettingsToDefaults();
    applySetting("particle_burst_batch", state.range(0) ? "1" : "0");
    sf::RenderTexture target;
    if (!target.create(640, 640)) {
        state.SkipWithError("no render texture");
        return;
    }

    // The local player at (86, 63) fights a monster four cells east.
    KivaWorldSnapshot snapshot;
    KivaVrEntity monster;
    monster.id = 5;
    monster.tileX = 90;
    monster.tileY = 63;
    snapshot.entities.push_back(monster);
    KivaMotionTable motion;
    KivaLocalWalkState walk;
    walk.drawX = 86.5f;
    walk.drawY = 63.5f;
    KivaCamera camera;
    camera.originX = 72;
    camera.originY = 50;
    const KivaEffectPositionContext position{&snapshot, &motion, &walk, 1000, nullptr};

    KivaCombatEffects effects;
    initCombatEffects(effects, root);
    for (int i = 0; i < 8; ++i)
        for (int type = 3; type <= 8; ++type) startCombatEffectForAttack(effects, 1000, 5, type, &position);
    updateCombatEffects(effects, 0.2f);

    KivaFrameTiming timing;
    KivaPlayfieldDrawContext context;
    context.target = &target;
    context.camera = &camera;
    context.world = &snapshot;
    context.motion = &motion;
    context.localWalk = &walk;
    context.localPlayerId = 1000;
    context.frameTiming = &timing;
    target.setView(sf::View(cameraViewRect(camera, getVisSizeX(), getVisSizeY())));

    using Finish = void (*)();
    const auto finish = reinterpret_cast<Finish>(sf::Context::getFunction("glFinish"));
    (void)target.setActive(true);
    for (auto _ : state) {
        timing.active = true;
        timing.current = {};
        target.clear();
        drawCombatEffects(effects, target, context);
        drawProjectiles(effects, target, context);
        target.display();
        if (finish) finish();
    }
    state.counters["effects"] = static_cast<double>(effects.effects.size());
    state.counters["particles"] = timing.current.particles;
    state.counters["draws"] = timing.current.draws;
    resetSettingsToDefaults();
}
BENCHMARK(BM_CombatEffectsDraw)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
