// Opening the window settings editor's reference pickers: the item picker on
// a full catalogue of 1000 named items and the state-binding picker on the
// whole key registry. Goal: medians under 5 ms each.
#include "tools/ui_editor/inspector/ref_picker_setups.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "tools/ui_editor/window_settings_seams.hpp"
#include "world/item_catalog.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Times editorRefPickerSetup alone: each benchmark builds one window definition and opens the
// editor on it before the loop, so that cost stays out of the figure. Every pass then asks the
// same editor for the setup with this one dialog rectangle. The picker's rows are read from the
// editor afterwards, since they are part of the work measured.
const sf::FloatRect kDialog{8.f, 48.f, 1584.f, 844.f};

void BM_ItemPickerOn1000Items(benchmark::State& state) {
    auto catalog = std::make_unique<KivaItemCatalog>();
    catalog->loaded = true;
    for (int i = 0; i < kItemCatalogSize; ++i) {
        KivaItemCatalogEntry& entry = catalog->entries[static_cast<std::size_t>(i)];
        // The index equals the entry's place in the array, and both names carry it, so no two
        // items share a name: entry 42 is "Item number 42".
        entry.index = i;
        entry.rName = "Предмет номер " + std::to_string(i);
        entry.eName = "Item number " + std::to_string(i);
    }
    std::vector<KivaUiWindowDefinition> windows;
    KivaUiWindowSettingsEditor e;
    KivaUiWindowDefinition w;
    w.system_name = "viewer";
    w.type = KivaUiWindowType::item_viewer;
    w.preview_std_id = 500;
    openWindowSettingsEditor(e, w, false, false);
    // The editor is handed plain pointers, so the window list and the catalogue are locals that
    // outlive the loop.
    setEditorModel(e, &windows, nullptr, catalog.get());
    for (auto _ : state) {
        benchmark::DoNotOptimize(editorRefPickerSetup(e, 1, kDialog));
        benchmark::DoNotOptimize(e.refPicker.rows.data());
    }
}
BENCHMARK(BM_ItemPickerOn1000Items)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_StateBindingPickerOnKeyRegistry(benchmark::State& state) {
    KivaUiWindowSettingsEditor e;
    KivaUiWindowDefinition w;
    w.system_name = "hud";
    KivaUiZoneDefinition z;
    z.system_name = "value";
    z.kind = KivaUiZoneKind::text_line;  // key kinds 0..3: the most rows
    z.entity_id = "basepoints";
    w.zones.push_back(z);
    openWindowSettingsEditor(e, w, false, false);
    // Index 0 is valid because the zone was pushed into the window before the editor opened on it.
    selectSingleZone(e, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(editorRefPickerSetup(e, 7, kDialog));
        benchmark::DoNotOptimize(e.refPicker.rows.data());
    }
}
BENCHMARK(BM_StateBindingPickerOnKeyRegistry)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
