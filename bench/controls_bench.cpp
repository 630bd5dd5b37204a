// The controls window's two table sources (rebuilt each draw) and the
// resolution of one key press and one click; target 0.5 ms each (median).
#include "base/settings.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/controls/control_tables.hpp"
#include "platform/input_event.hpp"
#include "ui/model/window_definition.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Each benchmark prepares its bindings outside the loop, so only the table build or the event
// lookup is timed. Both tables are rebuilt from unchanged input on each pass. DoNotOptimize takes
// every result, which keeps the compiler from dropping the calls.
void BM_HotkeyTableRows200Windows(benchmark::State& state) {
    KivaControlBindings controls;
    std::vector<KivaUiWindowDefinition> windows(200);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        windows[i].system_name = "window_" + std::to_string(i);
        // Odd windows get a hotkey, even ones none. Since i is odd, only even F-keys occur (i = 13
        // gives 13 % 12 + 1 = 2, "Alt+F2"), so 100 windows share six combinations.
        windows[i].default_hotkey = i % 2 ? "Alt+F" + std::to_string(i % 12 + 1) : "";
    }
    for (auto _ : state) benchmark::DoNotOptimize(hotkeyTableRows(controls, &windows));
}
BENCHMARK(BM_HotkeyTableRows200Windows)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GestureTableRows48(benchmark::State& state) {
    KivaControlBindings controls;
    setTargetScheme(controls, 2);
    setTargetPerProfession(true);
    for (auto _ : state) benchmark::DoNotOptimize(gestureTableRows(controls));
    // Unlike the scheme, this switch is not held in the local controls, so it must be turned off
    // again for whatever runs next.
    setTargetPerProfession(false);
}
BENCHMARK(BM_GestureTableRows48)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ResolveKeyAndClick(benchmark::State& state) {
    KivaControlBindings controls;
    toggleCombatMode(controls);
    KivaInputEvent key;
    key.kind = KivaInputKind::KeyPressed;
    key.key = sf::Keyboard::F9;  // bound to nothing: every pass runs
    for (auto _ : state) {
        benchmark::DoNotOptimize(resolveKeyBinding(controls, key));
        benchmark::DoNotOptimize(resolveMouseGestureKind(controls, 1, false, false, false, 4));
    }
}
BENCHMARK(BM_ResolveKeyAndClick)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
