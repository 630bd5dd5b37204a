// The system language editor over 2000 keys in two languages: rebuilding the
// visible rows after a filter keystroke should stay under 2 ms, and one frame
// of the editor draws only the rows in view.
#include "base/localisation.hpp"
#include "demo/demo_registry.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "widgets/fonts.hpp"
#include "temp_root.hpp"

#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// A demo root (for its fonts) with two language files of 2000 keys each.
const fs::path& benchRoot() {
    static const fs::path root = [] {
        const fs::path p = bench::freshTempRoot("tavri_language_rows_bench");
        std::string error;
        if (!tavri::demo::writeDemoDataRoot(p, error)) throw std::runtime_error(error);
        std::ofstream ru(languageFolder(p) / "ru.lang");
        std::ofstream en(languageFolder(p) / "en.lang");
        for (int i = 0; i < 2000; ++i) {
            const std::string key = "game.group" + std::to_string(i % 40) + ".key" + std::to_string(i);
            ru << key << "=Текст номер " << i << "\n";
            en << key << "=Text number " << i << "\n";
        }
        return p;
    }();
    return root;
}

KivaUiLanguageEditor openedEditor() {
    KivaUiLanguageEditor editor;
    setLanguageRoot(editor, benchRoot());
    editor.selectedCodes = {"ru", "en"};
    editor.mode = KivaUiLangMode::system;
    buildSystemRows(editor);
    refilterRows(editor);
    return editor;
}

// Arg 0: no filter; 1: a filter found only in some values.
void BM_RefilterRows(benchmark::State& state) {
    KivaUiLanguageEditor editor = openedEditor();
    setTextFieldText(editor.filterField, state.range(0) ? "number 19" : "");
    for (auto _ : state) {
        refilterRows(editor);
        benchmark::DoNotOptimize(editor.visibleSystemRows.data());
    }
}
BENCHMARK(BM_RefilterRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SystemEditorFrame(benchmark::State& state) {
    KivaUiLanguageEditor editor = openedEditor();
    editor.editorOpen = true;
    KivaUiFontSet fonts;
    loadUiFonts(fonts, benchRoot());
    sf::RenderTexture target;
    if (!target.create(1600, 900)) {
        state.SkipWithError("no render texture");
        return;
    }
    const sf::FloatRect screen(0.f, 0.f, 1600.f, 900.f);
    for (auto _ : state) {
        target.clear();
        drawLanguageEditors(editor, target, screen, {}, defaultUiFont(fonts), {800.f, 400.f});
        target.display();
    }
}
BENCHMARK(BM_SystemEditorFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
