// The HUD's anchoring pass each frame in game, with the geometry unchanged:
// three 32 x 32 spell panels, 32 float icons and the buff panel. Goal: a
// median under 20 microseconds.
#include "base/settings.hpp"
#include "game/spells/hud_anchoring.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_ReflowHudUnchangedGeometry(benchmark::State& state) {
    resetSettingsToDefaults();
    applySetting("spell_panel_max", "3");
    KivaSpellHud hud;
    ensureActiveSpellPanel(hud);
    setActivePanelGrid(hud, 32, 32);
    addSpellPanel(hud, 0.f, 0.f);
    addSpellPanel(hud, 0.f, 0.f);
    for (int i = 0; i < 3; ++i) {
        hud.panels[static_cast<std::size_t>(i)].iconPx = 16;
        hud.panels[static_cast<std::size_t>(i)].x = 200.f * static_cast<float>(i);
        hud.panels[static_cast<std::size_t>(i)].y = 40.f;
    }
    for (int i = 0; i < 32; ++i) hud.floatIcons.push_back({"w", 1, 1, "", 20.f + 30.f * static_cast<float>(i), 700.f});
    KivaBuffPanelOptions buff;
    KivaHudAnchorState anchors;
    const sf::FloatRect area(0.f, 0.f, 1600.f, 800.f);
    reflowHudForViewport(anchors, hud, buff, 1920.f, 1080.f, area);
    for (auto _ : state) {
        const bool moved = reflowHudForViewport(anchors, hud, buff, 1920.f, 1080.f, area);
        benchmark::DoNotOptimize(moved);
    }
}
BENCHMARK(BM_ReflowHudUnchangedGeometry)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
