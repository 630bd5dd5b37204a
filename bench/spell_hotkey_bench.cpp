// A hotkey that no spell uses, pressed in game, and the clash search of the
// hotkey prompt: three 32 x 32 spell panels, 32 float icons, 200 spellbook
// hotkeys and an open window of 50 spell slot zones are all searched. Goal
// for each: a median under 0.2 ms.
#include "base/settings.hpp"
#include "game/game.hpp"
#include "game/controls/hotkey_conflicts.hpp"
#include "game/spells/spell_cast.hpp"
#include "game/spells/spell_hotkey_search.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"

#include <benchmark/benchmark.h>

#include <SFML/Window/Keyboard.hpp>

#include <memory>
#include <optional>
#include <string>

namespace {

// Builds a crowded HUD and a window of spell slots, then times two searches over them: a key press
// that matches nothing, and a clash query that matches many entries. Both benchmarks reset the
// settings and set spell_panel_max to 3 before this function asks for its three panels. They then
// open the slot window and tie game and runtime together in a context, which the searches read.
// All of that is done once, outside the timed loops.
void fillHud(KivaSpellHud& hud) {
    ensureActiveSpellPanel(hud);
    setActivePanelGrid(hud, 32, 32);
    addSpellPanel(hud, 0.f, 0.f);
    addSpellPanel(hud, 0.f, 0.f);
    int n = 0;
    for (KivaSpellPanel& panel : hud.panels) {
        growPanelCells(panel);
        for (KivaSpellCell& cell : panel.cells) {
            cell.words = "verbum " + std::to_string(n);
            cell.hotkey = "Ctrl+Alt+F" + std::to_string(1 + n % 12);
            ++n;
        }
    }
    for (int i = 0; i < 32; ++i)
        hud.floatIcons.push_back({"icon " + std::to_string(i), 1, -1, "Alt+" + std::to_string(i % 10), 0.f, 0.f});
    for (int i = 0; i < 200; ++i)
        hud.spellbookHotkeys.push_back({"book " + std::to_string(i), "Shift+F" + std::to_string(1 + i % 12)});
}

void openSlotWindow(KivaUiRuntime& runtime) {
    KivaUiWindowDefinition w;
    w.system_name = "slots";
    w.width = 800;
    w.height = 600;
    for (int i = 0; i < 50; ++i) {
        KivaUiZoneDefinition z;
        z.system_name = "slot" + std::to_string(i);
        z.kind = KivaUiZoneKind::spell_slot;
        // Ten slots to a row at a 40-pixel step, 8 pixels apart. Slot 49 lands at x = 10 + 9 * 40
        // = 370, y = 10 + 4 * 40 = 170, so all fifty fit in the 800 x 600 window without
        // overlapping.
        z.x = static_cast<float>(10 + (i % 10) * 40);
        z.y = static_cast<float>(10 + (i / 10) * 40);
        z.w = 32;
        z.h = 32;
        z.spell_cast_words = "zone " + std::to_string(i);
        z.clicks.push_back({});
        z.clicks.back().hotkey = "Ctrl+Shift+" + std::to_string(i % 10);
        w.zones.push_back(z);
    }
    runtime.profile.windows.push_back(w);
    // Runs after the profile gains the window and before it is looked up by name, so the runtime's
    // windows are made from a profile that already holds "slots".
    rebuildRuntimeWindows(runtime);
    (void)openRuntimeWindow(runtime, findWindowIndex(runtime, "slots"), std::nullopt, true, true);
}

// Ctrl+K is the press. The fixture holds only Ctrl+Alt+F keys, Alt+digit, Shift+F keys and
// Ctrl+Shift+digit, so no spell entry matches and none can end the search early.
void BM_CastSpellFromUnboundHotkey(benchmark::State& state) {
    resetSettingsToDefaults();
    applySetting("spell_panel_max", "3");
    auto game = std::make_unique<KivaGame>();
    KivaUiRuntime runtime;
    fillHud(game->spellPanels);
    openSlotWindow(runtime);
    KivaSpellRuntimeContext context;
    initSpellRuntimeContext(context);
    context.runtime = &runtime;
    fillSpellRuntimeContext(*game, context);
    KivaInputEvent key;
    key.kind = KivaInputKind::KeyPressed;
    key.key = sf::Keyboard::K;
    key.control = true;
    for (auto _ : state) {
        const bool cast = castSpellFromHotkey(key, context);
        benchmark::DoNotOptimize(cast);
    }
}
// No unit is set, so times print in nanoseconds: the 0.2 ms goal reads as 200,000.
BENCHMARK(BM_CastSpellFromUnboundHotkey)->Repetitions(5)->ReportAggregatesOnly(true);

// A combination that 256 cells and every spellbook entry hold; every zone is compared.
void BM_FindSpellHotkeyConflicts(benchmark::State& state) {
    resetSettingsToDefaults();
    applySetting("spell_panel_max", "3");
    auto game = std::make_unique<KivaGame>();
    KivaUiRuntime runtime;
    fillHud(game->spellPanels);
    openSlotWindow(runtime);
    registerDefaultHotkeyBindings(game->controls);
    // Replaces the Shift+F keys from fillHud, so all 200 entries hold the queried combination. The
    // indexing relies on fillHud having added at least 200.
    for (int i = 0; i < 200; ++i)
        game->spellPanels.spellbookHotkeys[static_cast<std::size_t>(i)].hotkey = "Ctrl+Alt+F3";
    KivaSpellRuntimeContext context;
    initSpellRuntimeContext(context);
    context.runtime = &runtime;
    fillSpellRuntimeContext(*game, context);
    KivaSpellConflictQuery query;
    // In fillHud the counter runs on through all three panels, 3 * 1024 = 3072 cells, and the F
    // number repeats every 12, which gives 3072 / 12 = 256 cells with this combination.
    query.combination = "Ctrl+Alt+F3";
    query.context = &context;
    query.slotKind = 0;
    query.slotIndex = 2;
    query.skipOwnSlot = true;
    // These words and the combination are what fillHud gave the first panel's third cell: n = 2
    // gives "verbum 2" and F(1 + 2 % 12) = F3. The query thus asks on behalf of a slot that
    // already holds the key.
    query.words = "verbum 2";
    for (auto _ : state) {
        // The result is created and destroyed within each pass, so the time includes both.
        auto conflicts = findSpellHotkeyConflicts(game->spellHud, query);
        benchmark::DoNotOptimize(conflicts);
    }
}
BENCHMARK(BM_FindSpellHotkeyConflicts)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
