// The clash search of the hotkey prompt over a full HUD: three 32 x 32
// spell panels, 32 float icons, 200 spellbook hotkeys and 50 spell slot
// zones in open windows, with the controls' bindings. Goal: a median under
// 0.2 ms.
#include "base/settings.hpp"
#include "game/spells/control_bindings.hpp"
#include "game/spells/hotkey_registry.hpp"
#include "game/spells/spell_hotkey_search.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

std::string combo(int i) { return "Ctrl+Alt+" + std::string(1, static_cast<char>('A' + i % 26)); }

void fillHud(KivaSpellHud& hud) {
    applySetting("spell_panel_max", "3");
    ensureActiveSpellPanel(hud);
    setActivePanelGrid(hud, 32, 32);
    addSpellPanel(hud, 0.f, 0.f);
    addSpellPanel(hud, 0.f, 0.f);
    int n = 0;
    for (KivaSpellPanel& panel : hud.panels)
        for (KivaSpellCell& cell : panel.cells) cell = {"spell" + std::to_string(n % 300), 1, -1, combo(n++)};
    for (int i = 0; i < 32; ++i) hud.floatIcons.push_back({"float" + std::to_string(i), 1, -1, combo(i), 0.f, 0.f});
    for (int i = 0; i < 200; ++i) hud.spellbookHotkeys.push_back({"book" + std::to_string(i), combo(i)});
}

// Five windows of ten spell slot zones, each with a hotkey.
std::unique_ptr<KivaUiRuntime> zonesRuntime() {
    auto rt = std::make_unique<KivaUiRuntime>();
    for (int w = 0; w < 5; ++w) {
        KivaUiWindowDefinition d;
        d.system_name = "bar" + std::to_string(w);
        d.width = 400;
        d.height = 60;
        d.order = w;
        for (int z = 0; z < 10; ++z) {
            KivaUiZoneDefinition zone;
            zone.system_name = "slot" + std::to_string(z);
            zone.kind = KivaUiZoneKind::spell_slot;
            zone.x = static_cast<float>(z * 40);
            zone.w = 36;
            zone.h = 36;
            KivaUiClickBinding binding;
            binding.hotkey = combo(w * 10 + z);
            zone.clicks.push_back(binding);
            d.zones.push_back(zone);
        }
        rt->profile.windows.push_back(std::move(d));
    }
    rebuildRuntimeWindows(*rt);
    resetWindowStates(*rt, false);
    for (int w = 0; w < 5; ++w) openRuntimeWindow(*rt, w, std::nullopt, false, false);
    return rt;
}

void BM_FindSpellHotkeyConflicts(benchmark::State& state) {
    resetSettingsToDefaults();
    KivaSpellHud hud;
    fillHud(hud);
    KivaControlBindings controls;
    registerDefaultHotkeyBindings(controls);
    auto ui = zonesRuntime();
    KivaSpellRuntimeContext context;
    context.hud = &hud;
    context.runtime = ui.get();
    context.controls = &controls;
    KivaSpellHudRuntime runtime;
    KivaSpellConflictQuery query;
    query.context = &context;
    query.combination = combo(3);
    query.slotKind = KivaSpellSlotKind::panelCell;
    query.slotIndex = 3;
    query.skipOwnSlot = true;
    query.words = "spell3";
    for (auto _ : state) {
        auto conflicts = findSpellHotkeyConflicts(runtime, query);
        benchmark::DoNotOptimize(conflicts);
    }
}
BENCHMARK(BM_FindSpellHotkeyConflicts)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
