// Which zone of the window settings editor's preview lies under the pointer:
// asked on every press and hover of the preview, walked from the top zone
// down over a 200-zone window with the point on the bottom zone (the whole
// walk) and on none.
#include "tools/ui_editor/preview_input.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "ui/model/zone_presets.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

KivaUiWindowSettingsEditor editorOf(int zones) {
    KivaUiWindowDefinition w;
    w.system_name = "bench";
    w.width = 2000;
    w.height = 1200;
    for (int i = 0; i < zones; ++i) {
        KivaUiZoneDefinition z = makeZone("zone_" + std::to_string(i), 40.f + static_cast<float>(i % 20) * 90.f,
                                          static_cast<float>(i / 20) * 60.f, 80.f, 50.f, KivaUiZoneKind::label);
        if (i % 7 == 0) z.depend_of_entity = "bench_key";
        w.zones.push_back(z);
    }
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, w, false, false);
    return e;
}

void BM_PickPreviewZoneOver200Zones(benchmark::State& state) {
    const KivaUiWindowSettingsEditor e = editorOf(200);
    KivaPreviewScrollArea a;
    a.viewport = {0.f, 0.f, 2100.f, 1300.f};
    a.origin = {8.f, 8.f};
    const sf::Vector2f points[] = {{58.f, 18.f}, {20.f, 1250.f}};
    const sf::Vector2f p = points[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(pickPreviewZoneAt(e, p, a, false));
}
BENCHMARK(BM_PickPreviewZoneOver200Zones)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
