// The window settings dialog in the started client: one main-tab frame
// previewing a 60-zone window, one zones-tab frame of it and one mouse move
// routed over its preview (needs a display: run under xvfb-run). CPU medians
// over five repetitions.
#include "app/application.hpp"
#include "app/title_tools.hpp"
#include "base/startup_log.hpp"
#include "demo/demo_registry.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/ui_editor_input.hpp"
#include "tools/ui_editor/ui_editor_services.hpp"
#include "tools/ui_editor/window_settings_seams.hpp"
#include "ui/runtime/runtime.hpp"

#include <benchmark/benchmark.h>

#include "demo_client.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Used both for finding the dialog's rectangle and for routing the move. The two must agree, or
// the point worked out for the preview could miss it.
const sf::Vector2u kScreen{1600, 900};

// Six columns and ten rows, each cell 100 by 44. Zone 59 starts at (510, 426) and ends at (600,
// 462), so the whole grid fits the 640 by 480 window. Every third zone is a button, which gives 20
// buttons and 40 labels.
KivaUiWindowDefinition sixtyZoneWindow() {
    KivaUiWindowDefinition w;
    w.system_name = "bench_sixty";
    w.width = 640;
    w.height = 480;
    w.bg_color = makeUiColor(40, 44, 60);
    for (int i = 0; i < 60; ++i) {
        KivaUiZoneDefinition z;
        z.system_name = "zone_" + std::to_string(i);
        z.kind = i % 3 == 0 ? KivaUiZoneKind::button : KivaUiZoneKind::label;
        z.label = "Zone " + std::to_string(i);
        z.x = static_cast<float>((i % 6) * 100 + 10);
        z.y = static_cast<float>((i / 6) * 44 + 30);
        z.w = 90;
        z.h = 36;
        w.zones.push_back(z);
    }
    return w;
}

// Starts the client on the first call and returns the same one afterwards, so all benchmarks here
// share its editor state. A null result is kept too: a failed start is not tried again, and each
// benchmark has to check for it.
KivaApplication* settingsClient() {
    static KivaApplication* const app = []() -> KivaApplication* {
        auto started = startDemoBenchClient("tavri_window_settings_bench_root");
        if (!started) return started;
        enterInterfaceEditorOffline(*started);
        KivaUiEditorState& editor = started->uiEditor;
        if (!editor.runtime) return nullptr;
        editor.runtime->profile.windows.push_back(sixtyZoneWindow());
        // The new window was added at the end, so its index is the size less one. It has to be
        // selected before the next call, which opens the settings of the selected window.
        editor.selectedWindow = static_cast<int>(editor.runtime->profile.windows.size()) - 1;
        openSelectedWindowSettings(editor, false);
        // The selection the benchmarks start from; the zones-tab one changes it and puts it back.
        selectSingleZone(editor.settingsEditor, 0);
        return started;
    }();
    return app;
}

void BM_MainTabFrameSixtyZones(benchmark::State& state) {
    KivaApplication* app = settingsClient();
    // The client may have started without the dialog opening, so both are checked. Returning here
    // keeps the loop from using a null client.
    if (!app || !app->uiEditor.settingsEditor.isOpen) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    for (auto _ : state) {
        // Drawing goes to the client's real window, so the last frame has to be wiped first. The
        // loop itself does not call display().
        app->window->clear(sf::Color(30, 30, 36, 255));
        drawUiEditor(app->uiEditor, *app->window, app->drawText, app->defaultFont);
    }
}
BENCHMARK(BM_MainTabFrameSixtyZones)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MouseMoveOverPreview(benchmark::State& state) {
    KivaApplication* app = settingsClient();
    if (!app || !app->uiEditor.settingsEditor.isOpen) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    KivaUiEditorState& editor = app->uiEditor;
    // The target is found step by step: the dialog's rectangle, its columns, then the preview
    // column. Taking it from the layout keeps the move over the preview when the dialog's layout
    // changes.
    const sf::FloatRect dialog = windowSettingsPanelRect(editor, kScreen);
    const KivaSettingsColumns c = layoutSettingsColumns(editor.settingsEditor, previewPanelRect(dialog));
    const sf::FloatRect preview = previewColumnRect(c);
    KivaInputEvent move;
    move.kind = KivaInputKind::MouseMoved;
    // The centre of the preview, cut down to whole pixels because events carry integers; this is
    // why the point is tested against the preview again below.
    move.x = static_cast<int>(preview.left + preview.width / 2.f);
    move.y = static_cast<int>(preview.top + preview.height / 2.f);
    // The move enters where the client hands the editor its events, and the
    // dialog must be the one taking it.
    const bool taken =
        handleUiEditorEvent(editor, move, kScreen, app->defaultFont, app->window.get()) &&
        handleWindowSettingsEvent(editor.settingsEditor, move, dialog, app->defaultFont, kScreen, app->window.get());
    // Without this check a move that nobody handles would still give a figure, and a misleadingly
    // quick one. The test above has already sent the move through the editor and, if it was taken
    // there, straight to the dialog, so the timed rounds repeat a move to the same place.
    if (!preview.contains(static_cast<float>(move.x), static_cast<float>(move.y)) || !taken) {
        state.SkipWithError("the move is not routed over the preview");
        return;
    }
    // Times the whole path from the editor's entry point, not the dialog's handler alone.
    for (auto _ : state)
        benchmark::DoNotOptimize(handleUiEditorEvent(editor, move, kScreen, app->defaultFont, app->window.get()));
}
BENCHMARK(BM_MouseMoveOverPreview)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The zones tab with three zones selected: list, toolbar, preview, inspector.
void BM_ZonesTabFrameSixtyZones(benchmark::State& state) {
    KivaApplication* app = settingsClient();
    if (!app || !app->uiEditor.settingsEditor.isOpen) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    KivaUiWindowSettingsEditor& e = app->uiEditor.settingsEditor;
    // Set directly on the shared editor, without any clicks. The single selected zone, 2, is also
    // one of the three in the list, so the two fields agree.
    e.activeTab = KivaSettingsTab::zones;
    e.selectedZones = {0, 1, 2};
    e.selectedZone = 2;
    for (auto _ : state) {
        app->window->clear(sf::Color(30, 30, 36, 255));
        drawUiEditor(app->uiEditor, *app->window, app->drawText, app->defaultFont);
    }
    // Puts back the single selected zone and the window tab. The client outlives this function, so
    // the next repetition or another benchmark would otherwise start on the zones tab with three
    // zones selected.
    selectSingleZone(e, 0);
    e.activeTab = KivaSettingsTab::window;
}
BENCHMARK(BM_ZonesTabFrameSixtyZones)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
