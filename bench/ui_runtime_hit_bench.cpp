// Pointer hit testing and the dispatch of a mouse move over 20 open windows
// of 30 zones each.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ui/runtime/event_dispatch.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"

namespace {
// The order matters: the profile's windows are filled in first, the runtime windows are rebuilt
// from them, and only then are they opened and placed by index.
std::unique_ptr<KivaUiRuntime> crowdedRuntime() {
    auto rt = std::make_unique<KivaUiRuntime>();
    for (int w = 0; w < 20; ++w) {
        KivaUiWindowDefinition d;
        d.system_name = "w" + std::to_string(w);
        d.width = 300;
        d.height = 300;
        d.order = w;
        for (int z = 0; z < 30; ++z) {
            KivaUiZoneDefinition zone;
            zone.system_name = "z" + std::to_string(z);
            // Six columns and five rows of 50 pixel cells. Zone 29 lands at (250, 200) and ends at
            // (295, 245), inside the 300 pixel window, and the 45 pixel size leaves gaps of 5
            // between zones.
            zone.x = static_cast<float>((z % 6) * 50);
            zone.y = static_cast<float>((z / 6) * 50);
            zone.w = 45;
            zone.h = 45;
            d.zones.push_back(zone);
        }
        rt->profile.windows.push_back(std::move(d));
    }
    rebuildRuntimeWindows(*rt);
    resetWindowStates(*rt, false);
    for (int w = 0; w < 20; ++w) {
        openRuntimeWindow(*rt, w, std::nullopt, false, false);
        // Set after opening, so these rectangles are the ones in force. Each window is 40 right of
        // and 15 below the last, so they overlap heavily: the point (400, 300) lies in windows 3
        // to 10.
        rt->windows[static_cast<std::size_t>(w)].rect = {static_cast<float>(w * 40), static_cast<float>(w * 15), 300,
                                                         300};
    }
    // A fixed answer, at the same point as the event in BM_DispatchMouseMove.
    rt->input.pointer = [] { return sf::Vector2f(400, 300); };
    return rt;
}

void BM_HitTestPointer(benchmark::State& state) {
    auto rt = crowdedRuntime();
    const KivaUiPointerEnv env;
    float x = 0;
    for (auto _ : state) {
        // Sweeps x in steps of 7 from 0 to 1001 and starts again. At y = 200 only windows 0 to 13
        // are reached, and past x = 820 none is, so the mean mixes hits and misses.
        x = x >= 1000 ? 0 : x + 7;
        benchmark::DoNotOptimize(hitTestPointer(*rt, x, 200, env));
    }
}
BENCHMARK(BM_HitTestPointer)->Repetitions(5);

void BM_DispatchMouseMove(benchmark::State& state) {
    auto rt = crowdedRuntime();
    const KivaUiCommandFn dispatcher = [](const std::string&) { return true; };
    KivaInputEvent e{};
    e.kind = KivaInputKind::MouseMoved;
    e.x = 400;
    e.y = 300;
    // The same event is sent each round, so after the first one the pointer no longer changes
    // place.
    for (auto _ : state)
        benchmark::DoNotOptimize(handleUiEvent(*rt, e, dispatcher, nullptr, nullptr, KivaUiEventPass::All));
}
BENCHMARK(BM_DispatchMouseMove)->Repetitions(5);
}  // namespace
