// One frame of the title screen and of the game screen, drawn in-process
// into the client's real window; start-up to the title screen; the idle
// title screen's CPU (needs a display: run under xvfb-run).
#include "app/application.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "app/game_screen_draw.hpp"
#include "app/sign_in.hpp"
#include "app/title_screen.hpp"
#include "ui/runtime/placement.hpp"
#include "demo/demo_registry.hpp"

#include <benchmark/benchmark.h>

#include "demo_client.hpp"

#include "process_cpu.hpp"

#include <SFML/System/Clock.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A started client on a fresh demo root, shared by both benchmarks.
KivaApplication* startedClient() {
    static KivaApplication* const app = startDemoBenchClient("tavri_app_bench_root");
    return app;
}

void BM_TitleScreenFrame(benchmark::State& state) {
    KivaApplication* app = startedClient();
    if (!app) {
        state.SkipWithError("client did not start");
        return;
    }
    app->inGame = false;
    for (auto _ : state) {
        app->window->clear(sf::Color(30, 30, 36, 255));
        drawTitle(*app);
    }
}
BENCHMARK(BM_TitleScreenFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GameScreenFrame(benchmark::State& state) {
    KivaApplication* app = startedClient();
    if (!app) {
        state.SkipWithError("client did not start");
        return;
    }
    enterGame(*app);
    // Argument 1: a playfield larger than the game area, drawn through the
    // off-screen texture and scaled down.
    applySetting("cell_px", state.range(0) == 1 ? "40" : "20");
    sf::FloatRect area = gameAreaRect(app->runtime);
    area.left = std::round(area.left);
    area.top = std::round(area.top);
    area.width = std::max(2.f, std::floor(area.width / 2.f) * 2.f);
    area.height = std::max(2.f, std::floor(area.height / 2.f) * 2.f);
    placePlayfield(*app, area);
    for (auto _ : state) {
        app->window->clear(sf::Color(30, 30, 36, 255));
        drawGame(*app);
    }
    state.counters["offscreen"] = playfieldDrawnOffscreen(*app) ? 1 : 0;
    applySetting("cell_px", "20");
}
BENCHMARK(BM_GameScreenFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Standing still in game with the demo profile, each frame shown (the game
// screen's drawing ends by showing it): the
// interface surface cache on (1) and off (0), CPU of the whole process and
// of the main thread per frame.
void BM_GameScreenStill(benchmark::State& state) {
    KivaApplication* app = startedClient();
    if (!app) {
        state.SkipWithError("client did not start");
        return;
    }
    enterGame(*app);
    setUiSurfaceDrawCache(state.range(0) != 0);
    sf::FloatRect area = gameAreaRect(app->runtime);
    area.left = std::round(area.left);
    area.top = std::round(area.top);
    area.width = std::max(2.f, std::floor(area.width / 2.f) * 2.f);
    area.height = std::max(2.f, std::floor(area.height / 2.f) * 2.f);
    placePlayfield(*app, area);
    for (int warm = 0; warm < 3; ++warm) {
        app->window->clear(sf::Color(30, 30, 36, 255));
        drawGame(*app);
    }
    const bench::CpuMark cpu;
    for (auto _ : state) {
        app->window->clear(sf::Color(30, 30, 36, 255));
        drawGame(*app);  // shows the frame
    }
    bench::reportCpu(state, cpu);
    setUiSurfaceDrawCache(true);
}
BENCHMARK(BM_GameScreenStill)
    ->ArgName("cache")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Start-up from nothing to the title screen's first frame.
void BM_StartupToTitle(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / "tavri_app_bench_startup_root";
    std::error_code ec;
    fs::remove_all(root, ec);
    std::string error;
    if (!tavri::demo::writeDemoDataRoot(root, error)) {
        state.SkipWithError("demo root not written");
        return;
    }
    const fs::path saved = fs::current_path(ec);
    fs::current_path(root, ec);
    setStartupLogPathForTesting(root / "startup.log");
    const bench::CpuMark cpu;
    for (auto _ : state) {
        auto owned = std::make_unique<KivaApplication>();
        KivaApplication& app = *owned;
        if (runStartup(app) != 0) {
            state.SkipWithError("client did not start");
            break;
        }
        KivaAppRunOptions once;
        once.closeAfterFrames = 1;
        runFrameLoop(app, once);
        // Closing is not start-up: the client and its sheet reader end untimed.
        state.PauseTiming();
        shutdownApplication(app);
        owned.reset();
        resetSettingsToDefaults();
        state.ResumeTiming();
    }
    bench::reportCpu(state, cpu);
    fs::current_path(saved, ec);
}
BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// The title screen left alone from start-up for a while of wall time
// (argument 1, seconds): cores used (process CPU over wall time), the main
// thread's share, passes of the loop and frames drawn per second. Argument
// 0: 0, a hook asks for every frame, as the loop drew before; 1, the loop
// as it runs.
void BM_IdleTitleScreen(benchmark::State& state) {
    const bool everyPass = state.range(0) == 0;
    const float seconds = static_cast<float>(state.range(1));
    const fs::path root = fs::temp_directory_path() / "tavri_app_bench_idle_root";
    std::error_code ec;
    fs::remove_all(root, ec);
    std::string error;
    if (!tavri::demo::writeDemoDataRoot(root, error)) {
        state.SkipWithError("demo root not written");
        return;
    }
    const fs::path saved = fs::current_path(ec);
    fs::current_path(root, ec);
    setStartupLogPathForTesting(root / "startup.log");
    double cores = 0.0, mainCores = 0.0, passes = 0.0, frames = 0.0;
    for (auto _ : state) {
        auto owned = std::make_unique<KivaApplication>();
        KivaApplication& app = *owned;
        if (runStartup(app) != 0) {
            state.SkipWithError("client did not start");
            break;
        }
        const bench::CpuMark mark;
        sf::Clock wall;
        int pass = 0;
        KivaAppRunOptions idle;  // the first frames show the title; then nothing changes
        idle.onFrameAsksNoFrame = !everyPass;
        idle.onFrame = [&](KivaApplication& a) {
            ++pass;
            if (wall.getElapsedTime().asSeconds() >= seconds) a.window->close();
        };
        const std::uint64_t drawnBefore = app.redraw.drawn;
        runFrameLoop(app, idle);
        const double elapsed = std::max(1e-6, static_cast<double>(wall.getElapsedTime().asSeconds()));
        cores += (bench::processCpuSeconds() - mark.process) / elapsed;
        mainCores += (bench::threadCpuSeconds() - mark.thread) / elapsed;
        passes += pass / elapsed;
        frames += static_cast<double>(everyPass ? pass : app.redraw.drawn - drawnBefore) / elapsed;
        state.PauseTiming();
        shutdownApplication(app);
        resetSettingsToDefaults();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["cores"] = cores / n;
    state.counters["main_cores"] = mainCores / n;
    state.counters["passes_per_s"] = passes / n;
    state.counters["frames_per_s"] = frames / n;
    fs::current_path(saved, ec);
}
BENCHMARK(BM_IdleTitleScreen)
    ->Args({0, 2})
    ->Args({1, 10})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
