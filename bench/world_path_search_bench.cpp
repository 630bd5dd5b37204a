/*
 * Times one long route search over a synthetic map, where each cell check goes through a context
 * that holds pointers to the map, entities and walk state. All of that is built before the timed
 * loop, so only the search and its cell checks are measured.
 */
#include "world/frame_predicates.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_file.hpp"
#include "world/path_search.hpp"
#include "world/world_snapshot.hpp"

#include <benchmark/benchmark.h>

namespace {

// The largest view the settings allow (512 cells each side) on a 2048-cell
// map with scattered walls and 200 entities, through the real walk test.
void BM_PathSearchLargestView200Entities(benchmark::State& state) {
    KivaMap map;
    map.width = 2048;
    map.height = 2048;
    for (auto& layer : map.layers) layer.assign(static_cast<std::size_t>(map.width) * map.height, 0);
    // One cell in eleven matches the first test and columns divisible by 5 stay open, so about 7%
    // become walls. Start (1024, 1024) and goal (624, 674) leave remainders 4 and 2, so neither is
    // a wall.
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x)
            if ((x * 31 + y * 17) % 11 == 0 && (x % 5) != 0) map.layers[3][x + y * map.width] = 1;

    KivaWorldSnapshot snapshot;
    for (int i = 0; i < 200; ++i) {
        KivaVrEntity e;
        e.id = (i % 2 ? 1000 : 2000) + i;
        // Columns stay within 724 to 1323, and none of the 200 falls on start column 1024.
        e.tileX = 1024 - 300 + (i * 37) % 600;
        e.tileY = 1024 - 300 + (i * 53) % 600;
        snapshot.entities.push_back(e);
    }
    KivaLocalWalkState walk;
    walk.tileX = 1024;
    walk.tileY = 1024;
    KivaVrContext vr;
    vr.localId = 5;
    KivaWalkTargetContext ctx;
    ctx.map = &map;
    ctx.vrContext = &vr;
    ctx.walk = &walk;
    ctx.snapshot = &snapshot;
    const KivaPassabilityTest test = [&ctx](std::int32_t x, std::int32_t y) { return isWalkTargetFree(ctx, x, y); };

    for (auto _ : state) {
        std::int32_t ox = 0, oy = 0;
        benchmark::DoNotOptimize(findWalkPath(test, 1024, 1024, 1024 - 400, 1024 - 350, ox, oy, 512, 512));
    }
}
BENCHMARK(BM_PathSearchLargestView200Entities)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
