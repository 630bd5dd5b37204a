#include "base/settings.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"
#include "net/world_refresh.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A world reply with an event part and 500 entities around (500, 500);
// `shift` moves every entity one cell east.
std::string worldReply(int shift) {
    std::string tail = "NoE;";
    for (int i = 0; i < 500; ++i) {
        const int x = 480 + (i * 7) % 40 + shift;
        const int y = 480 + (i * 13) % 40;
        if (i % 2 == 0)
            tail += "P2" + std::to_string(shift) + "1:Player" + std::to_string(i) + ":" + std::to_string(1000 + i) +
                    ":" + std::to_string(x) + ":" + std::to_string(y) + ":80:100:0:0:0:0:1:0:0:0:0;";
        else
            tail += "P2" + std::to_string(shift) + "12:Wolf:" + std::to_string(2000 + i) + ":" + std::to_string(x) +
                    ":" + std::to_string(y) + ":40:40:0:0:0:128:0:0;";
    }
    const std::string head = "HT2001:5;CH0:Hello;";
    return std::to_string(head.size()) + ":0:" + head + tail;
}

// One update as the frame loop makes it: split and parse the reply, keep
// the list before, drop the local player, move the 500 entities, and one
// frame of motion.
void BM_WorldUpdateStep500(benchmark::State& state) {
    applySetting("vissize_x", "30");
    applySetting("vissize_y", "18");
    const std::string replies[2] = {worldReply(0), worldReply(1)};
    KivaWorldSnapshot snapshot;
    KivaMotionTable motion;
    KivaVrLocalRecord local;
    std::size_t events = 0;
    const KivaWorldEventSink sink = [&](std::string_view head, KivaWorldSnapshot&, KivaMotionTable*) {
        events += head.size();
    };
    int n = 0;
    for (auto _ : state) {
        applyMoveReply(replies[n++ & 1], snapshot, &motion, 5, "Hero", 500, 500, &local, &sink);
        tickRemoteMotion(motion, 1.f / 60.f, kMotionStepSeconds);
    }
    benchmark::DoNotOptimize(events);
    resetSettingsToDefaults();
}
BENCHMARK(BM_WorldUpdateStep500)->Unit(benchmark::kMicrosecond);

}  // namespace
