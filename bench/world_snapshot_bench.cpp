/*
 * Builds one large reply text in memory and measures how fast the snapshot parser gets through it.
 * The text and the context are made before the timed loop, and one snapshot object is reused by
 * every pass.
 */
#include "world/world_snapshot.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A busy reply: players and monsters with their extras, items, objects,
// markers and the grid, around the player at (500, 500).
std::string busyReply(int entities, int shift) {
    std::string t = "NoE;G";
    for (int i = 0; i < 400; ++i) t += static_cast<char>('0' + i % 10);
    t += ';';
    for (int i = 0; i < entities; ++i) {
        // The position repeats every 40 entities, so 500 of them share 40 cells, 12 or 13 on each.
        // Entity 1 with shift 0 stands at (487, 493) and starts "P5112:Wolf:2001:487:493".
        const int x = 480 + (i * 7 + shift) % 40;
        const int y = 480 + (i * 13) % 40;
        if (i % 2 == 0)
            t += "P3" + std::to_string(i % 3) + "1:Player" + std::to_string(i) + "@Guild:" + std::to_string(1000 + i) +
                 ":" + std::to_string(x) + ":" + std::to_string(y) + ":80:100:0:0:0:0:1:0:0:0:0;";
        else
            t += "P5" + std::to_string(i % 3) + "12:Wolf:" + std::to_string(2000 + i) + ":" + std::to_string(x) + ":" +
                 std::to_string(y) + ":40:40:0:0:0:128:0:0;";
    }
    for (int i = 0; i < 20; ++i) t += "I3:" + std::to_string(490 + i) + ":500;O7:500:" + std::to_string(490 + i) + ";";
    // The last record has no closing semicolon, so the parser also meets a record ended by the end
    // of the text.
    t += "S501:500;E499:500";
    return t;
}

KivaVrContext context() {
    KivaVrContext c;
    c.localId = 5;
    c.localName = "Hero";
    c.tileX = 500;
    c.tileY = 500;
    c.visX = 30;
    c.visY = 18;
    return c;
}

void BM_ParseSnapshot500(benchmark::State& state) {
    const std::string text = busyReply(500, 0);
    const KivaVrContext c = context();
    KivaWorldSnapshot s;
    for (auto _ : state) {
        parseVrPayload(text, s, c);
        benchmark::DoNotOptimize(s.entities.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSnapshot500)->Unit(benchmark::kMicrosecond);

}  // namespace
