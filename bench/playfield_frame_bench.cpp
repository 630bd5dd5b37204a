// The playfield frame on the demo map with 200 figures, drawn into a real
// render texture (needs a display: run under xvfb-run). Each frame ends with
// glFinish so that the driver's work is counted, not only the queueing.
#include "base/settings.hpp"
#include "render/camera.hpp"
#include "render/figure_frames.hpp"
#include "render/frame_timing.hpp"
#include "render/layer_cache.hpp"
#include "render/playfield_frame.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_art.hpp"
#include "world/map_file.hpp"
#include "world/remote_motion.hpp"
#include "world/texture_store.hpp"
#include "world/world_snapshot.hpp"
#include "demo/demo_registry.hpp"
#include "temp_root.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>

#include <benchmark/benchmark.h>

#include "gl_draws.hpp"
#include "process_cpu.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

namespace {

namespace fs = std::filesystem;

constexpr int kCentreX = 64, kCentreY = 48;

// One demo root, map, texture store and figure set for every benchmark.
struct Scene {
    fs::path root;
    KivaTextureStore textures;
    KivaMap map;
    KivaMap wide;  // the demo map tiled 3 x 3, so a view of half-size 64 can pan
    KivaWorldSnapshot world;
    KivaMotionTable motion;
    KivaPlayerFrameTable players;
    KivaMonsterFrameTable monsters;
    sf::Font font;
    bool ready = false;
};

Scene* scene() {
    static std::unique_ptr<Scene> s = [] {
        auto made = std::make_unique<Scene>();
        made->root = bench::freshTempRoot("tavri_playfield_bench_root");
        std::string error;
        if (!tavri::demo::writeDemoDataRoot(made->root, error)) return made;
        resetSettingsToDefaults();
        initTextureStore(made->textures, made->root);
        loadWaterCaustics(made->textures);
        loadGroupsCatalog(made->root);
        if (!loadMap(made->root, 50, made->map)) return made;
        KivaMap& wide = made->wide;
        wide.width = made->map.width * 3;
        wide.height = made->map.height * 3;
        for (std::size_t l = 0; l < wide.layers.size(); ++l) {
            wide.layers[l].resize(static_cast<std::size_t>(wide.width) * static_cast<std::size_t>(wide.height));
            for (int y = 0; y < wide.height; ++y)
                for (int x = 0; x < wide.width; ++x)
                    wide.layers[l][static_cast<std::size_t>(y * wide.width + x)] =
                        made->map.layers[l][static_cast<std::size_t>((y % made->map.height) * made->map.width +
                                                                     x % made->map.width)];
        }
        made->font.loadFromFile((made->root / "tga" / "menuimg" / "fonts" / "DejaVuSans.ttf").string());
        fillPlayerFrameTable(made->players);
        fillMonsterFrameTable(made->monsters);
        std::mt19937 rng(19);
        std::uniform_int_distribution<int> dx(-14, 14), dy(-12, 12), dir(0, 7);
        const int figures = 200;
        for (int i = 0; i < figures; ++i) {
            KivaVrEntity e;
            e.id = 2 + i;
            e.name = "Figure" + std::to_string(i);
            e.tileX = kCentreX + dx(rng);
            e.tileY = kCentreY + dy(rng);
            e.dir = dir(rng);
            e.hp = 40 + i % 60;
            e.maxHp = 100;
            e.race = i % 3;
            made->world.entities.push_back(e);
        }
        made->ready = true;
        return made;
    }();
    return s->ready ? s.get() : nullptr;
}

// The terrain ways the frame can be told to use.
enum Mode { kLive = 0, kCache = 1, kLayerBuffers = 2 };
const char* const kModeNames[] = {"live", "cache", "layer_exp_buf"};

struct Frame {
    Scene& s;
    int visSize;
    int visSizeY;  // the view's half-height in cells
    sf::RenderTexture target;
    KivaCamera camera;
    KivaLocalWalkState walk;
    KivaLayerCaches caches;
    KivaPlayfieldTiming timing;
    KivaWaterCaustics caustics;
    KivaPlayfieldDrawContext ctx;
    std::uint64_t now = 1'000'000;
    int toward = 1;  // the scroll's direction along x

    const KivaMap& map;

    Frame(Scene& scene, int vis, Mode mode, const KivaMap* shown = nullptr, int visY = 0)
        : s(scene), visSize(vis), visSizeY(visY > 0 ? visY : vis), map(shown ? *shown : scene.map) {
        resetSettingsToDefaults();
        setVisSizeX(vis);
        setVisSizeY(visSizeY);
        setPlayfieldLayerCacheExperiment(mode == kLayerBuffers);
        for (int l = 0; l < 3; ++l) setPlayfieldLayerCache(l, true);
        target.create(static_cast<unsigned>(vis * 40 + 20), static_cast<unsigned>(visSizeY * 40 + 20));
        walk.tileX = kCentreX;
        walk.tileY = kCentreY;
        walk.drawX = kCentreX + 0.5f;
        walk.drawY = kCentreY + 0.5f;
        resetViewState(camera, kCentreX, kCentreY, vis, visSizeY);
        ctx.target = &target;
        ctx.clearFirst = true;
        ctx.map = &map;
        ctx.textures = &s.textures;
        ctx.camera = &camera;
        ctx.world = &s.world;
        ctx.motion = &s.motion;
        ctx.localWalk = &walk;
        ctx.figureFrames = s.players.data();
        ctx.monsterFrames = s.monsters.data();
        ctx.font = &s.font;
        ctx.fontReady = true;
        ctx.layerCaches = mode == kLive ? nullptr : &caches;
        ctx.playfieldTiming = &timing;
        ctx.caustics = &caustics;
        fillRange();
    }

    void fillRange() {
        const sf::FloatRect v = cameraViewRect(camera, visSize, visSizeY);
        const int fx = static_cast<int>(std::floor(v.left / 20.f)), fy = static_cast<int>(std::floor(v.top / 20.f));
        const int m = mapImageMargin(&s.textures);
        ctx.firstCol = std::max(0, fx - 2 - m);
        ctx.firstRow = std::max(0, fy - 2 - m);
        ctx.endCol = std::min(fx + 2 * visSize + 5 + m, map.width);
        ctx.endRow = std::min(fy + 2 * visSizeY + 5 + m, map.height);
    }

    // One camera tick of a walk that goes 4 cells east and back.
    void scroll() {
        if (camera.remaining <= 0) {
            const int from = camera.toX >= 0 ? camera.toX : kCentreX;
            if (from >= kCentreX + 4) toward = -1;
            if (from <= kCentreX - 4) toward = 1;
            beginCameraScroll(camera, from, kCentreY, from + toward, kCentreY, visSize, visSizeY);
        }
        cameraTick(camera);
        fillRange();
    }

    void draw() {
        now += 16;
        ctx.nowMs = now;
        ctx.timeSeconds = static_cast<float>(now) / 1000.f;
        drawPlayfieldFrame(ctx);
        target.display();
        glFinish();
    }

    const KivaPlayfieldTimingEntry& last() const {
        return timing.ring[(timing.writeIndex + timing.ring.size() - 1) % timing.ring.size()];
    }
};

// Arguments: vissize, mode, scrolling.
void BM_PlayfieldFrame(benchmark::State& state) {
    Scene* s = scene();
    if (!s) {
        state.SkipWithError("demo scene did not load");
        return;
    }
    const bool scrolling = state.range(2) != 0;
    Frame f(*s, static_cast<int>(state.range(0)), static_cast<Mode>(state.range(1)));
    f.draw();  // first fills
    for (auto _ : state) {
        if (scrolling) f.scroll();
        f.draw();
    }
    const auto& marks = f.last().marks;
    state.SetLabel(std::string(kModeNames[state.range(1)]) + (scrolling ? " scrolling" : " still") +
                   " marks=" + std::string(marks.begin(), marks.end()));
    resetSettingsToDefaults();
}
BENCHMARK(BM_PlayfieldFrame)
    ->ArgsProduct({{16, 64}, {kLive, kCache, kLayerBuffers}, {0, 1}})
    ->ArgNames({"vissize", "mode", "scroll"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The still frame with 0, 50, 100 and 200 of the figures in a view of 16
// cells each way over the terrain images: CPU of the whole process and of
// the main thread per frame in ms beside the wall time, and draw calls.
void BM_PlayfieldFigures(benchmark::State& state) {
    Scene* s = scene();
    if (!s) {
        state.SkipWithError("demo scene did not load");
        return;
    }
    KivaWorldSnapshot world = s->world;
    world.entities.resize(static_cast<std::size_t>(state.range(0)));
    Frame f(*s, 16, kCache);
    f.ctx.world = &world;
    f.draw();  // first fills, sheets loaded
    const bench::CpuMark cpu;
    const unsigned long draws = bench::glDrawCalls();
    for (auto _ : state) f.draw();
    bench::reportCpu(state, cpu);
    bench::reportDraws(state, draws);
    resetSettingsToDefaults();
}
BENCHMARK(BM_PlayfieldFigures)
    ->ArgName("figures")
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Layer buffer 0 after a 5-cell pan on the tiled map, the slide a walk
// meets every 5 cells: shifted (rebuild 0) or rebuilt whole (1). The buffer
// is drawn in both. 30 x 18 is the default view of 61 x 37 cells.
void BM_LayerBufferPan(benchmark::State& state) {
    Scene* s = scene();
    if (!s) {
        state.SkipWithError("demo scene did not load");
        return;
    }
    const int vis = static_cast<int>(state.range(0));
    const int visY = static_cast<int>(state.range(1));
    const bool rebuild = state.range(2) != 0;
    Frame f(*s, vis, kLayerBuffers, &s->wide, visY);
    KivaTerrainStyle style;
    bool rebuilt = false;
    const int centreX = s->wide.width / 2, centreY = s->wide.height / 2;
    int x = centreX - 3;
    const auto moveTo = [&](int tileX) {
        resetViewState(f.camera, tileX, centreY, vis, visY);
        f.fillRange();
    };
    f.timing.active = true;  // lets the buffer note its rebuild reason outside a frame
    moveTo(x);
    drawLayerBuffer(f.ctx, style, 0, rebuilt);
    int shifted = 0;
    for (auto _ : state) {
        x = x == centreX - 3 ? centreX + 2 : centreX - 3;
        moveTo(x);
        if (rebuild) invalidateLayerCache(&f.caches, &f.timing, "x", "");
        drawLayerBuffer(f.ctx, style, 0, rebuilt);
        f.target.display();
        glFinish();
        shifted += f.timing.reasons[0] == 's' ? 1 : 0;
        f.timing.reasons[0] = '-';
    }
    state.counters["shifted"] = benchmark::Counter(shifted, benchmark::Counter::kAvgIterations);
    state.SetLabel(rebuild ? "full rebuild" : "shift");
    resetSettingsToDefaults();
}
BENCHMARK(BM_LayerBufferPan)
    ->ArgsProduct({{16}, {16}, {0, 1}})
    ->ArgsProduct({{30}, {18}, {0, 1}})
    ->ArgsProduct({{64}, {64}, {0, 1}})
    ->ArgNames({"visx", "visy", "rebuild"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
