// One frame of the title screen and of the game screen, drawn in-process
// into the client's real window (needs a display: run under xvfb-run).
#include "app/application.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "app/game_screen_draw.hpp"
#include "app/sign_in.hpp"
#include "app/title_screen.hpp"
#include "ui/runtime/placement.hpp"
#include "demo/demo_registry.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A started client on a fresh demo root, shared by both benchmarks.
KivaApplication* startedClient() {
    static std::unique_ptr<KivaApplication> app = [] {
        const fs::path root = fs::temp_directory_path() / "tavri_app_bench_root";
        std::error_code ec;
        fs::remove_all(root, ec);
        std::string error;
        if (!tavri::demo::writeDemoDataRoot(root, error)) return std::unique_ptr<KivaApplication>();
        fs::current_path(root, ec);
        setStartupLogPathForTesting(root / "startup.log");
        auto started = std::make_unique<KivaApplication>();
        if (runStartup(*started) != 0) return std::unique_ptr<KivaApplication>();
        started->window->setFramerateLimit(0);
        started->window->setVerticalSyncEnabled(false);
        return started;
    }();
    return app.get();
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

}  // namespace
