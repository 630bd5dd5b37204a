// Loading the game data of the demo data root, the map image preload and
// item text parsing. Run under a display (xvfb-run): textures need one.
#include "demo/demo_registry.hpp"
#include "world/figures.hpp"
#include "world/item_catalog.hpp"
#include "world/item_combinations.hpp"
#include "world/item_graphics.hpp"
#include "world/item_instance.hpp"
#include "world/map_art.hpp"
#include "world/map_file.hpp"
#include "world/texture_store.hpp"
#include "temp_root.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Writes one demo data root on the first call and hands the same folder to each benchmark that
// reads files. Those benchmarks build a new texture store in every pass, so no pass finds textures
// that an earlier one left in its store. Item text parsing works on strings in memory and needs no
// root. If the root can't be written the exception leaves the static unset, and the next call
// tries again.
const fs::path& demoRoot() {
    static const fs::path root = [] {
        const fs::path p = bench::freshTempRoot("tavri_game_data_bench");
        std::string error;
        if (!tavri::demo::writeDemoDataRoot(p, error)) throw std::runtime_error(error);
        return p;
    }();
    return root;
}

// Every table and the starting map, as start-up reads them.
void BM_LoadDemoDataRoot(benchmark::State& state) {
    // Fetched before the loop, so writing the root is not part of the timing.
    const fs::path& root = demoRoot();
    for (auto _ : state) {
        // The objects declared in the loop body are also destroyed in it, so a pass measures
        // loading plus release.
        KivaTextureStore store;
        initTextureStore(store, root);
        loadFigures(root);
        KivaMap map;
        benchmark::DoNotOptimize(loadMap(root, 50, map));
        auto catalog = std::make_unique<KivaItemCatalog>();
        benchmark::DoNotOptimize(loadItemCatalog(*catalog, root));
        KivaItemGraphics graphics;
        loadItemGraphics(graphics, root);
        KivaItemCombinationsCatalog recipes;
        loadItemCombinations(recipes, root);
        loadGroupsCatalog(root);
    }
}
BENCHMARK(BM_LoadDemoDataRoot)->Unit(benchmark::kMillisecond);

void BM_PlayerFigureSheets(benchmark::State& state) {
    const fs::path& root = demoRoot();
    for (auto _ : state) {
        KivaTextureStore store;
        initTextureStore(store, root);
        for (int f = 0; f < 6; ++f) benchmark::DoNotOptimize(loadPlayerFigureSheets(store, f));
    }
}
BENCHMARK(BM_PlayerFigureSheets)->Unit(benchmark::kMillisecond);

// What start-up waits for of the player figures: the first figure's
// pictures, and the reading of the others handed to their thread (which runs
// on untimed).
void BM_StartupPlayerFigureSheets(benchmark::State& state) {
    const fs::path& root = demoRoot();
    for (auto _ : state) {
        // Held by pointer so that it can be destroyed at a chosen point; a plain local would die
        // at the end of the body, after the clock has resumed.
        auto store = std::make_unique<KivaTextureStore>();
        initTextureStore(*store, root);
        benchmark::DoNotOptimize(readPlayerFigureSheets(*store, 1));
        // Figure 1 was read just above; these five complete the set 0 to 5.
        preloadPlayerFigureSheets(*store, {0, 2, 3, 4, 5});
        state.PauseTiming();
        // Teardown happens while the clock is stopped, and before the next pass creates its own
        // store.
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupPlayerFigureSheets)->Unit(benchmark::kMillisecond);

void BM_MapImagePreload(benchmark::State& state) {
    const fs::path& root = demoRoot();
    for (auto _ : state) {
        KivaTextureStore store;
        initTextureStore(store, root);
        for (int n = 0; n < mapImageCount(store); ++n) benchmark::DoNotOptimize(mapImageTexture(store, n));
    }
}
BENCHMARK(BM_MapImagePreload)->Unit(benchmark::kMillisecond);

void BM_ParseItemInstance(benchmark::State& state) {
    // Bare numbers, colon lists of 3 to 13 numbers, a text without digits and a list starting with
    // zero.
    const std::vector<std::string> texts = {
        "1",   "1500",  "2050", "5:80:4:77:100:79:87", "9:11:30:63:25:64:8:76:1", "3:30:2:31:1:32:5:33:1:34:3:80:6",
        "abc", "0:78:7"};
    // One item serves every parse, so each call receives what the previous text left in it.
    KivaItemInstance item;
    for (auto _ : state)
        for (const auto& t : texts) benchmark::DoNotOptimize(parseItemInstance(t, item));
    // Counts texts, not passes: with eight texts, 1000 iterations report 8000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BM_ParseItemInstance);

}  // namespace
