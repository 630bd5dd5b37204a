#include "app/macro_host_wiring.hpp"

#include "app/application.hpp"
#include "app/macro_step_executor.hpp"
#include "game/commands/macro_table_selection.hpp"
#include "game/commands/playfield_targets.hpp"
#include "ui/runtime/runtime.hpp"

int targetHpPercent(const KivaApplication& app) {
    const int attack = app.world.attackTargetId;
    const int target = attack > 0 ? attack : app.game.targets.magicTargetId;
    const KivaLocalWalkState& walk = app.world.walk;
    if (target < 0 || target == localPlayerId(app.game)) return macroHpPercent(walk.hp, walk.maxHp);
    for (const KivaVrEntity& e : app.world.snapshot.entities)
        if (e.id == target) return macroHpPercent(e.hp, e.maxHp);
    return -1;
}

KivaMacroHostCallbacks makeMacroHost(KivaApplication& app) {
    KivaMacroHostCallbacks host;
    KivaUiRuntime& rt = app.runtime;
    host.runStep = [&app](const KivaMacroStep& step) { return runMacroStep(app, step); };
    host.targetHpPercent = [&app] { return targetHpPercent(app); };
    host.windowHasMacroStepsTable = [&rt](std::string_view name) { return windowHasMacroStepsTable(rt, name); };
    host.windowShowsMacroStepsTable = [&rt](std::string_view name) {
        const KivaUiWindowDefinition* window = findWindowDefinition(rt, name);
        return window && windowShowsMacroStepsTable(rt, *window);
    };
    host.selectMacroStepRow = [&rt](std::uint64_t id) { selectMacroStepRow(rt, id); };
    host.macroStepsTableFound = [&rt] {
        bool found = false;
        (void)findSelectedTableRow(rt, kMacroStepsSource, found);
        return found;
    };
    host.selectedMacroStepKey = [&rt] {
        bool found = false;
        return findSelectedTableRow(rt, kMacroStepsSource, found);
    };
    host.selectedMacroId = [&rt] { return selectedMacroId(rt); };
    host.highlightPlayedStep = [&app](std::uint64_t id, bool on) {
        highlightPlayedStep(app.runtime, app.game.playedStepTableKey, id, on);
    };
    return host;
}
