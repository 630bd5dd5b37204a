// Drawing the in-game interface with 0 to 20 open windows of 30 zones each
// over a game area window (the size of the demo's, without a fill and with a
// few small zones), through the surface cache and without it, with the
// pointer still and moving. Each frame waits for the renderer to finish
// (glFinish), so the wall time holds the rasterising too. Counters: images
// drawn, windows drawn directly, image pixels blitted and of them those
// filled with a plain colour per frame, CPU of
// the whole process (the renderer's threads included) and of the main thread
// per frame in ms.
// Needs a display (run under xvfb-run).

#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Context.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/game_frame.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"
#include "ui/runtime/window_stack.hpp"

#include "process_cpu.hpp"

namespace {
std::unique_ptr<KivaUiRuntime> crowdedRuntime(int windows) {
    auto rt = std::make_unique<KivaUiRuntime>();
    rt->screenWidth = 1600;
    rt->screenHeight = 900;
    {
        KivaUiWindowDefinition area;
        area.system_name = "game_area";
        area.type = KivaUiWindowType::game_area;
        area.width = 1380;
        area.height = 740;
        area.placement = KivaUiWindowPlacement::fixed;
        area.order = -1;
        for (int z = 0; z < 4; ++z) {
            KivaUiZoneDefinition zone;
            zone.system_name = "hud" + std::to_string(z);
            zone.x = static_cast<float>(10 + z * 60);
            zone.y = 10;
            zone.w = 50;
            zone.h = 20;
            zone.kind = KivaUiZoneKind::progress_bar;
            zone.bg_color = KivaUiColor{60, 70, 90, true, 255};
            area.zones.push_back(zone);
        }
        rt->profile.windows.push_back(area);
    }
    for (int w = 0; w < windows; ++w) {
        KivaUiWindowDefinition d;
        d.system_name = "w" + std::to_string(w);
        d.width = 300;
        d.height = 300;
        d.order = w;
        // Spread over the screen, overlapping by a sixth, as a player sets them.
        d.placement = KivaUiWindowPlacement::fixed;
        d.fixed_x = static_cast<float>((w % 5) * 250);
        d.fixed_y = static_cast<float>((w / 5) * 150);
        d.bg_color = KivaUiColor{30, 34, 44, true, 255};
        for (int z = 0; z < 30; ++z) {
            KivaUiZoneDefinition zone;
            zone.system_name = "z" + std::to_string(z);
            zone.x = static_cast<float>((z % 6) * 50);
            zone.y = static_cast<float>((z / 6) * 50);
            zone.w = 45;
            zone.h = 45;
            zone.kind = z % 3 == 0 ? KivaUiZoneKind::progress_bar : KivaUiZoneKind::button;
            zone.bg_color = KivaUiColor{60, 70, 90, true, 255};
            zone.hover_bg = KivaUiColor{90, 120, 160, true, 255};
            d.zones.push_back(zone);
        }
        rt->profile.windows.push_back(d);
    }
    rebuildRuntimeWindows(*rt);
    resetWindowStates(*rt, false);
    openRuntimeWindow(*rt, 0, std::nullopt, false, false);
    rt->windows[0].rect = {0.f, 0.f, 1380.f, 740.f};
    for (int w = 0; w < windows; ++w) {
        openRuntimeWindow(*rt, w + 1, std::nullopt, false, false);
        rt->windows[static_cast<std::size_t>(w + 1)].rect = {static_cast<float>((w % 5) * 250),
                                                             static_cast<float>((w / 5) * 150), 300.f, 300.f};
    }
    return rt;
}

// Waits until the renderer has drawn everything issued so far.
void finishDrawing(sf::RenderWindow& window) {
    using Finish = void (*)();
    static const auto finish = reinterpret_cast<Finish>(sf::Context::getFunction("glFinish"));
    if (window.setActive(true) && finish) finish();
}

struct Redraws {
    std::uint64_t images = 0;
    std::uint64_t direct = 0;
    std::uint64_t pixels = 0;
    std::uint64_t flat = 0;
};

Redraws redraws(const KivaUiRuntime& rt) {
    Redraws r;
    for (const auto& [key, entry] : rt.surfaceCache) {
        r.images += entry->renderCount;
        r.direct += entry->directCount;
        r.pixels += entry->blittedPixels;
        r.flat += entry->flatPixels;
    }
    return r;
}

// Argument: the number of windows over the game area.
void drawFrames(benchmark::State& state, bool cache, bool moving) {
    static sf::RenderWindow window(sf::VideoMode(1600, 900), "ui draw bench", sf::Style::None);
    auto rt = crowdedRuntime(static_cast<int>(state.range(0)));
    KivaUiGameDrawContext ctx;
    ctx.window = &window;
    ctx.runtime = rt.get();
    ctx.surfaceCacheEnabled = cache;
    ctx.hp = 600;
    ctx.hpMax = 1000;
    ctx.pointerKnown = true;
    ctx.pointerX = 400.f;
    ctx.pointerY = 300.f;
    KivaUiGameFrameInputs in;
    in.window = &window;
    in.drawContext = &ctx;
    in.runtime = rt.get();
    drawGameInterface(in);  // first images
    finishDrawing(window);
    const Redraws before = redraws(*rt);
    const bench::CpuMark cpu;
    int step = 0;
    for (auto _ : state) {
        if (moving) {
            // Back and forth along a line crossing zones, gaps and window
            // edges, one pixel a frame, as a hand moves the mouse.
            ++step;
            const int t = step % 400;
            ctx.pointerX = 400.f + static_cast<float>(t < 200 ? t : 400 - t);
            ctx.pointerY = 300.f + static_cast<float>((t < 200 ? t : 400 - t) / 4);
        }
        window.clear();
        drawGameInterface(in);
        finishDrawing(window);
    }
    bench::reportCpu(state, cpu);
    const Redraws after = redraws(*rt);
    const double frames = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["images"] = static_cast<double>(after.images - before.images) / frames;
    state.counters["direct"] = static_cast<double>(after.direct - before.direct) / frames;
    state.counters["blit_px"] = static_cast<double>(after.pixels - before.pixels) / frames;
    state.counters["flat_px"] = static_cast<double>(after.flat - before.flat) / frames;
}

void BM_UiDraw_CacheOn_PointerStill(benchmark::State& s) { drawFrames(s, true, false); }
void BM_UiDraw_CacheOff_PointerStill(benchmark::State& s) { drawFrames(s, false, false); }
void BM_UiDraw_CacheOn_PointerMoving(benchmark::State& s) { drawFrames(s, true, true); }
void BM_UiDraw_CacheOff_PointerMoving(benchmark::State& s) { drawFrames(s, false, true); }
}  // namespace

BENCHMARK(BM_UiDraw_CacheOn_PointerStill)
    ->ArgName("windows")
    ->Arg(0)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_UiDraw_CacheOff_PointerStill)
    ->ArgName("windows")
    ->Arg(0)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_UiDraw_CacheOn_PointerMoving)
    ->ArgName("windows")
    ->Arg(0)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_UiDraw_CacheOff_PointerMoving)
    ->ArgName("windows")
    ->Arg(0)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
