// What the macro player asks every frame: the fingerprint of the whole
// macro state, which tells the interface when to redraw its tables.
#include "game/macros/macro_state.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 50 macros of 200 steps each, every field set as a recorded step sets it.
KivaMacroEditorState fiftyMacros() {
    KivaMacroEditorState state;
    for (int m = 0; m < 50; ++m) {
        KivaMacro macro;
        macro.name = "Макрос " + std::to_string(m);
        macro.passes = m % 4;
        for (int s = 0; s < 200; ++s) {
            KivaMacroStep step;
            step.id = static_cast<std::uint64_t>(m * 200 + s + 1);
            step.op = 1 + s % 22;
            step.slot = s % 40;
            step.std = 100 + s;
            step.item = "Удочка рыбака";
            step.x = s;
            step.y = 2 * s;
            step.kind = "fish";
            step.words = "Огненный шар";
            step.window = "bag";
            step.windowTitle = "Сумка";
            step.targetName = "Гоблин";
            step.au = "F1:K";
            step.repeat = 1 + s % 3;
            step.pauseMs = 500;
            macro.steps.push_back(std::move(step));
        }
        state.macros.push_back(std::move(macro));
    }
    state.openIndex = 7;
    return state;
}

// Target: under 0.2 ms a frame.
void BM_MacroStateFingerprintFiftyMacros(benchmark::State& state) {
    const KivaMacroEditorState macros = fiftyMacros();
    for (auto _ : state) benchmark::DoNotOptimize(macroStateFingerprint(macros));
    state.SetItemsProcessed(state.iterations() * 50 * 200);
}
BENCHMARK(BM_MacroStateFingerprintFiftyMacros)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
