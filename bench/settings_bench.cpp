// Settings getters are read per frame and per drawn item; lookups by key are
// read per drawn text. Both should stay in the nanoseconds.
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "temp_root.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

// Times settings reads, text lookups and a repeated settings load. The two benchmarks that touch
// files each take a temporary folder of their own, prepare it before the loop and delete it after,
// so only the calls inside the loop are timed.
static void BM_SettingsGetters(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(getBuffPanelOpacity());
        benchmark::DoNotOptimize(getVisSizeX());
        benchmark::DoNotOptimize(getLogStartupDiag());
        benchmark::DoNotOptimize(getCellScale());
    }
}
BENCHMARK(BM_SettingsGetters);

static void BM_TrLookup(benchmark::State& state) {
    const auto dir = bench::freshTempRoot("tavri_settings_bench");
    std::filesystem::create_directories(languageFolder(dir));
    {
        std::ofstream ru(languageFolder(dir) / "ru.lang");
        // Writes keys 0 to 1999, so the loop's game.key.1234 is in the file and game.missing is
        // not: one lookup of each sort per pass.
        for (int i = 0; i < 2000; ++i) ru << "game.key." << i << "=Текст " << i << "\n";
    }
    reloadLanguages(dir);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tr("game.key.1234", "x").size());
        benchmark::DoNotOptimize(tr("game.missing", "fallback").size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TrLookup);

static void BM_LoadSettingsSecondStart(benchmark::State& state) {
    const auto dir = bench::freshTempRoot("tavri_settings_bench_files");
    std::filesystem::create_directories(dir);
    // The first load of the new folder happens here, untimed; the loop measures only later loads
    // of the same folder.
    loadSettings(dir);
    for (auto _ : state) loadSettings(dir);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadSettingsSecondStart);
