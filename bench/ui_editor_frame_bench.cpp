// One frame of the interface editor in the started client over the demo
// profile: toolbar, live interface, windows list, settings panel and the
// system language editor, drawn into the client's real window (needs a
// display: run under xvfb-run). Medians over five repetitions.
#include "app/application.hpp"
#include "app/title_tools.hpp"
#include "base/startup_log.hpp"
#include "demo/demo_registry.hpp"
#include "tools/ui_editor/ui_editor_services.hpp"
#include "ui/runtime/runtime.hpp"

#include <benchmark/benchmark.h>

#include "demo_client.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

KivaApplication* editorClient() {
    static KivaApplication* const app = []() -> KivaApplication* {
        auto started = startDemoBenchClient("tavri_ui_editor_bench_root");
        if (!started) return started;
        enterInterfaceEditorOffline(*started);
        return started;
    }();
    return app;
}

void BM_SystemEditorFrame(benchmark::State& state) {
    KivaApplication* app = editorClient();
    if (!app || !app->uiEditor.active) {
        state.SkipWithError("the editor did not open");
        return;
    }
    KivaUiEditorState& editor = app->uiEditor;
    editor.gameData = &app->game;
    openSelectedWindowSettings(editor, false);
    openLanguageEditor(editor.languageEditors, KivaUiLangMode::system);
    for (auto _ : state) {
        app->window->clear(sf::Color(30, 30, 36, 255));
        drawUiEditor(editor, *app->window, app->drawText, app->defaultFont);
    }
    state.counters["windows"] = static_cast<double>(editor.runtime ? editor.runtime->profile.windows.size() : 0);
    closeLanguageEditor(editor.languageEditors);
}
BENCHMARK(BM_SystemEditorFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
