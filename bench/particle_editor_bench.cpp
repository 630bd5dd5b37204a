// One particle editor frame, tick and draw, with 500 live particles over
// the demo map, into a real window (needs a display: run under xvfb-run).
// Each frame ends with glFinish so that the driver's work is counted.
#include "base/settings.hpp"
#include "render/camera.hpp"
#include "render/figure_frames.hpp"
#include "render/layer_cache.hpp"
#include "tools/particle_editor/particle_editor_services.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_art.hpp"
#include "world/map_file.hpp"
#include "world/remote_motion.hpp"
#include "world/texture_store.hpp"
#include "world/world_snapshot.hpp"
#include "demo/demo_registry.hpp"
#include "temp_root.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/OpenGL.hpp>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

struct Scene {
    fs::path root;
    KivaTextureStore textures;
    KivaMap map;
    KivaWorldSnapshot world;
    KivaMotionTable motion;
    KivaPlayerFrameTable players;
    KivaMonsterFrameTable monsters;
    KivaLocalWalkState walk;
    KivaCamera camera;
    KivaLayerCaches caches;
    sf::Font font;
    bool ready = false;
};

Scene* scene() {
    static std::unique_ptr<Scene> s = [] {
        auto made = std::make_unique<Scene>();
        made->root = bench::freshTempRoot("tavri_particle_editor_bench_root");
        std::string error;
        if (!tavri::demo::writeDemoDataRoot(made->root, error)) return made;
        resetSettingsToDefaults();
        initTextureStore(made->textures, made->root);
        loadGroupsCatalog(made->root);
        if (!loadMap(made->root, 50, made->map)) return made;
        made->font.loadFromFile((made->root / "tga" / "menuimg" / "fonts" / "DejaVuSans.ttf").string());
        fillPlayerFrameTable(made->players);
        fillMonsterFrameTable(made->monsters);
        made->walk.tileX = 64;
        made->walk.tileY = 48;
        made->walk.drawX = 64.5f;
        made->walk.drawY = 48.5f;
        made->ready = true;
        return made;
    }();
    return s->ready ? s.get() : nullptr;
}

void BM_ParticleEditorFrame(benchmark::State& state) {
    Scene* s = scene();
    if (!s) {
        state.SkipWithError("demo scene not available");
        return;
    }
    sf::RenderWindow window(sf::VideoMode(1600, 900), "particle editor bench", sf::Style::None);
    const KivaDrawTextFn drawText = [&window, s](std::string_view text, float x, float y, unsigned size,
                                                 sf::Color colour, const char*) {
        sf::Text t(sf::String::fromUtf8(text.begin(), text.end()), s->font, size);
        t.setPosition(x, y);
        t.setFillColor(colour);
        window.draw(t);
    };
    KivaParticleEditorState e;
    openParticleEditor(e, s->root, {});
    e.map = &s->map;
    e.textures = &s->textures;
    e.walk = &s->walk;
    e.camera = &s->camera;
    e.figureFrames = s->players.data();
    e.world = &s->world;
    e.motion = &s->motion;
    e.monsterFrames = s->monsters.data();
    e.layerCaches = &s->caches;
    // A steady stream held at 500 particles.
    e.edited.continuous = true;
    e.edited.max_particles = 500;
    e.edited.emission_rate = 500.f;
    for (KivaParticleGroup& g : e.edited.groups) {
        g.fade_out_sec = 10.f;
        g.grow_sec = 5.f;
    }
    markEditedPresetModified(e);
    e.mapOn = state.range(0) != 0;
    startParticleEditorPreview(e);
    for (int i = 0; i < 120; ++i) tickParticleEditorPreview(e, 1.f / 60.f);
    // The first frames load the figure sheets and make the canvas and the
    // map's layer buffers: once per editor, not per frame.
    for (int i = 0; i < 3; ++i) {
        drawParticleEditor(e, window, drawText, &s->font);
        glFinish();
    }
    for (auto _ : state) {
        tickParticleEditorPreview(e, 1.f / 60.f);
        e.clockSeconds += 1.f / 60.f;
        window.clear(sf::Color(30, 30, 36, 255));  // as the frame loop does before every screen
        drawParticleEditor(e, window, drawText, &s->font);
        glFinish();
    }
    state.counters["particles"] = static_cast<double>(e.particles.size());
}
// The median of the repetitions is the figure to read (well within 16.7 ms).
BENCHMARK(BM_ParticleEditorFrame)
    ->ArgName("map")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
