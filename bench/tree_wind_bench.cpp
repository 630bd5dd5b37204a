// The tree profiles over the demo map art, and one terrain layer-2 pass over
// the demo wood with every tree shaded against the same pass without wind.
// Run under a display (xvfb-run): textures and programs need one.
#include "base/settings.hpp"
#include "demo/demo_registry.hpp"
#include "render/layer_cache.hpp"
#include "render/playfield_frame.hpp"
#include "render/tree_wind.hpp"
#include "world/map_art.hpp"
#include "world/map_file.hpp"
#include "world/texture_store.hpp"
#include "temp_root.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path& demoRoot() {
    static const fs::path root = [] {
        const fs::path p = bench::freshTempRoot("tavri_tree_wind_bench");
        std::string error;
        if (!tavri::demo::writeDemoDataRoot(p, error)) throw std::runtime_error(error);
        return p;
    }();
    return root;
}

struct Scene {
    KivaTextureStore textures;
    KivaMap map;
    KivaTreeWind trees;
    Scene() {
        const fs::path& root = demoRoot();
        resetSettingsToDefaults();
        applySetting("tree_wind_shadow_sway", "0");  // no log files from the loops
        initTextureStore(textures, root);
        if (!loadGroupsCatalog(root) || !loadMap(root, 50, map)) throw std::runtime_error("demo root");
        buildTreeProfileTables(trees.profiles, trees.shaders, trees.log, textures);
    }
};

void BM_BuildTreeProfiles(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        loadTreeImageSets(demoRoot());  // the filter narrows the shadow-mix set; start from the file's
        buildTreeProfileTables(scene.trees.profiles, scene.trees.shaders, scene.trees.log, scene.textures);
        benchmark::DoNotOptimize(scene.trees.profiles.bindings.size());
    }
}
BENCHMARK(BM_BuildTreeProfiles)->Unit(benchmark::kMillisecond);

// Arg 1: wind from the east at full strength, every tree through its program.
void BM_TreeLayerPass(benchmark::State& state) {
    Scene scene;
    sf::RenderTexture target;
    if (!target.create(640, 640)) throw std::runtime_error("render texture");
    target.setView(sf::View(sf::FloatRect(94 * 20.f, 13 * 20.f, 640.f, 640.f)));
    if (state.range(0) != 0) setTreeWindSource(scene.trees, 2, 100, 1.f, 1.f);
    KivaPlayfieldDrawContext context;
    context.target = &target;
    context.map = &scene.map;
    context.textures = &scene.textures;
    context.firstCol = 90;
    context.firstRow = 10;
    context.endCol = 127;
    context.endRow = 46;
    context.treeWind = &scene.trees;
    KivaTerrainStyle style;
    std::uint64_t now = 1000;
    for (auto _ : state) {
        context.nowMs = now += 16;
        resetTreeWindFrameStats(&scene.trees);
        target.clear();
        drawLayerLive(context, style, 2);
        target.display();
    }
    state.counters["shaded"] = static_cast<double>(scene.trees.stats.shaderDraws);
}
BENCHMARK(BM_TreeLayerPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
