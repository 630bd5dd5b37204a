// The property column of the zones tab in the started client's window
// settings dialog: the rows of a table_content zone and of a perks zone
// drawn, and one press walk over every row of the perks zone that no row
// takes (needs a display: run under xvfb-run). CPU medians over five
// repetitions.
#include "app/application.hpp"
#include "app/title_tools.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/window_settings_seams.hpp"
#include "ui/runtime/runtime.hpp"

#include <benchmark/benchmark.h>

#include "demo_client.hpp"

#include <memory>

namespace {

const sf::Vector2u kScreen{1600, 900};

KivaUiWindowDefinition inspectedWindow() {
    KivaUiWindowDefinition w;
    w.system_name = "bench_inspector";
    w.width = 640;
    w.height = 480;
    KivaUiZoneDefinition table;
    table.system_name = "table";
    table.kind = KivaUiZoneKind::table_content;
    table.w = 400;
    table.h = 200;
    KivaUiZoneDefinition perks;
    perks.system_name = "perks";
    perks.kind = KivaUiZoneKind::perks;
    perks.y = 210;
    perks.w = 400;
    perks.h = 240;
    w.zones = {table, perks};
    return w;
}

KivaApplication* inspectorClient() {
    static KivaApplication* const app = []() -> KivaApplication* {
        auto started = startDemoBenchClient("tavri_zone_rows_bench_root");
        if (!started) return started;
        enterInterfaceEditorOffline(*started);
        KivaUiEditorState& editor = started->uiEditor;
        if (!editor.runtime) return nullptr;
        editor.runtime->profile.windows.push_back(inspectedWindow());
        editor.selectedWindow = static_cast<int>(editor.runtime->profile.windows.size()) - 1;
        openSelectedWindowSettings(editor, false);
        editor.settingsEditor.activeTab = KivaSettingsTab::zones;
        return started;
    }();
    return app;
}

// The zones tab's inspector column of the open dialog.
struct InspectorPlace {
    sf::FloatRect dialog, panel, values;
};

InspectorPlace inspectorPlace(KivaApplication& app) {
    KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    const sf::FloatRect dialog = windowSettingsPanelRect(app.uiEditor, kScreen);
    const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(dialog));
    return {dialog, inspectorColumnRect(c), inspectorValueColumn(e, c)};
}

void drawInspectorOf(benchmark::State& state, int zone) {
    KivaApplication* app = inspectorClient();
    if (!app || !app->uiEditor.settingsEditor.isOpen) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    KivaUiWindowSettingsEditor& e = app->uiEditor.settingsEditor;
    selectSingleZone(e, zone);
    const InspectorPlace at = inspectorPlace(*app);
    for (auto _ : state) {
        app->window->clear(sf::Color(30, 30, 36, 255));
        drawZoneInspector(e, *app->window, at.panel, at.values, app->drawText, app->defaultFont, true, false);
    }
}

void BM_InspectorDrawTableContent(benchmark::State& state) { drawInspectorOf(state, 0); }
BENCHMARK(BM_InspectorDrawTableContent)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_InspectorDrawPerks(benchmark::State& state) { drawInspectorOf(state, 1); }
BENCHMARK(BM_InspectorDrawPerks)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A press in the label column below the last row: the walk passes every row
// of the perks zone and none takes it.
void BM_InspectorPressWalkPerks(benchmark::State& state) {
    KivaApplication* app = inspectorClient();
    if (!app || !app->uiEditor.settingsEditor.isOpen) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    KivaUiWindowSettingsEditor& e = app->uiEditor.settingsEditor;
    selectSingleZone(e, 1);
    const InspectorPlace at = inspectorPlace(*app);
    KivaInputEvent press;
    press.kind = KivaInputKind::MouseButtonPressed;
    press.button = 0;
    press.x = static_cast<int>(at.panel.left + 4.f);
    press.y = static_cast<int>(at.values.top + at.values.height - 2.f);
    const sf::Vector2f p(static_cast<float>(press.x), static_cast<float>(press.y));
    for (auto _ : state)
        benchmark::DoNotOptimize(handleZoneInspectorClick(e, press, p, at.panel, at.dialog, app->defaultFont));
    if (e.activeFieldId != 0 || e.dropdown.open || e.colorPickerOpen || e.graphicDialogOpen)
        state.SkipWithError("a row took the press");
}
BENCHMARK(BM_InspectorPressWalkPerks)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
