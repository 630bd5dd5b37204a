// The window settings editor's model: the unsaved-changes test (the window
// built for saving compared with the revert copy) runs on every frame the
// bottom bar draws and should stay under 0.5 ms on a 60-zone window; one
// alignment operation over 100 selected zones is measured beside it.
#include "tools/ui_editor/definition_equality.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "tools/ui_editor/zone_layout_ops.hpp"
#include "ui/model/zone_presets.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

KivaUiWindowDefinition windowOf(int zones) {
    KivaUiWindowDefinition w;
    w.system_name = "bench";
    w.width = 1200;
    w.height = 900;
    for (int i = 0; i < zones; ++i) {
        KivaUiZoneDefinition z = makeButtonZone("zone_" + std::to_string(i), static_cast<float>(i % 10) * 100.f,
                                                static_cast<float>(i / 10) * 60.f, 90.f, 40.f, "Label",
                                                "window_" + std::to_string(i), "game:command");
        z.order = i;
        w.zones.push_back(z);
    }
    return w;
}

void BM_UnsavedChangesTest60Zones(benchmark::State& state) {
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, windowOf(60), false, false);
    for (auto _ : state) {
        const bool dirty = !windowDefEquals(buildWindowForSave(e), e.revertCopy);
        benchmark::DoNotOptimize(dirty);
    }
}
BENCHMARK(BM_UnsavedChangesTest60Zones)->Unit(benchmark::kMicrosecond);

void BM_AlignOver100SelectedZones(benchmark::State& state) {
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, windowOf(100), false, false);
    for (int i = 0; i < 100; ++i) e.selectedZones.push_back(i);
    int op = 0;
    for (auto _ : state) {
        applyLayoutOp(e, 1 + (op++ % 12));
        benchmark::DoNotOptimize(e.workingWindow.zones.data());
    }
}
BENCHMARK(BM_AlignOver100SelectedZones)->Unit(benchmark::kMicrosecond);

}  // namespace
