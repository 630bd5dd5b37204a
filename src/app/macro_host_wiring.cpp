#include "app/macro_host_wiring.hpp"

#include "app/application.hpp"
#include "app/macro_step_executor.hpp"
#include "app/sign_in.hpp"
#include "game/commands/macro_table_selection.hpp"
#include "game/commands/playfield_targets.hpp"
#include "game/macros/auto_action_commands.hpp"
#include "game/macros/auto_action_file.hpp"
#include "game/macros/macro_recorder.hpp"
#include "game/spells/spell_catalog.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/item_catalog.hpp"

int targetHpPercent(const KivaApplication& app) {
    const int target = app.game.targets.magicTargetId;
    const KivaLocalWalkState& walk = app.world.walk;
    if (target < 0 || target == localPlayerId(app.game)) return macroHpPercent(walk.hp, walk.maxHp);
    for (const KivaVrEntity& e : app.world.snapshot.entities)
        if (e.id == target) return macroHpPercent(e.hp, e.maxHp);
    return -1;
}

namespace {

// The game's own links: the player, the spells, the items and the map.
void linkGame(KivaApplication& app, KivaMacroHost& host) {
    host.rootFolder = [&app] { return app.dataRoot; };
    host.characterName = [&app] { return app.inGame ? app.signIn.characterName : std::string(); };
    host.notify = [&app](const std::string& text) { pushAppNotice(app, text); };
    host.runStep = [&app](const KivaMacroStep& step) { return runMacroStep(app, step); };
    host.isKnownSpell = [&app](std::string_view words) {
        for (const KivaKnownSpell& spell : app.game.knownSpells.spells)
            if (spell.words == words) return true;
        return !app.game.knownSpells.loaded;
    };
    host.spellKind = [&app](std::string_view words) { return catalogSpellTargetKind(app.game.spellCatalog, words); };
    host.itemKind = [&app](int item) {
        const KivaItemCatalogEntry* e = app.itemCatalog ? itemCatalogGet(*app.itemCatalog, item) : nullptr;
        return e ? e->fields[kItemInstrument] : 0;
    };
    host.cellOnMap = [&app](int x, int y) {
        const auto& map = app.world.map;
        return map && x >= 0 && y >= 0 && x < map->width && y < map->height;
    };
    host.targetHpPercent = [&app](const KivaMacroStep&) { return targetHpPercent(app); };
    host.leaveGame = [&app] {
        if (app.game.appLinks.requestQuit) app.game.appLinks.requestQuit(1);
    };
}

// The interface's links: windows and the two macro tables.
void linkInterface(KivaApplication& app, KivaMacroHost& host) {
    KivaUiRuntime& rt = app.runtime;
    host.windowExists = [&rt](std::string_view name) { return findWindowDefinition(rt, name) != nullptr; };
    host.windowHoldsStepTable = [&rt](std::string_view name) { return windowHasMacroStepsTable(rt, name); };
    host.windowShowsStepTable = [&rt](std::string_view name) {
        const KivaUiWindowDefinition* window = findWindowDefinition(rt, name);
        return window && windowShowsMacroStepsTable(rt, *window);
    };
    host.selectStepRow = [&rt](std::uint64_t id) { selectMacroStepRow(rt, id); };
    host.stepTableVisible = [&rt] {
        bool found = false;
        (void)findSelectedTableRow(rt, kMacroStepsSource, found);
        return found;
    };
    host.selectedStepRowKey = [&rt] {
        bool found = false;
        return findSelectedTableRow(rt, kMacroStepsSource, found);
    };
    host.selectedMacroRowKey = [&rt] { return selectedMacroId(rt); };
    host.windowTitle = [&rt](std::string_view name) {
        const KivaUiWindowDefinition* window = findWindowDefinition(rt, name);
        return window && !window->display_name.empty() ? window->display_name : std::string(name);
    };
    host.closeWindow = [&rt](std::string_view name) { setWindowVisible(rt, name, false, false); };
    host.refreshUi = [&rt] { invalidateSurfaceCache(rt); };
    host.playingStepChanged = [&app](std::uint64_t id, bool on) {
        highlightPlayedStep(app.runtime, app.game.playedStepTableKey, id, on);
    };
}

}  // namespace

KivaMacroHost makeMacroHost(KivaApplication& app) {
    KivaMacroHost host;
    linkGame(app, host);
    linkInterface(app, host);
    return host;
}

void enterAutoActionsAfterLogin(KivaApplication& app) {
    resetAutoActionState(app.game.autoActions);
    if (!app.signIn.characterName.empty()) (void)readAutoActionFile(app.game, app.dataRoot, app.signIn.characterName);
}

void leaveAutoActions(KivaApplication& app) {
    if (!app.signIn.characterName.empty()) (void)writeAutoActionFile(app.game, app.dataRoot, app.signIn.characterName);
    resetAutoActionState(app.game.autoActions);
}

void reportUnrecordableKeyAction(KivaApplication& app, KivaControlAction action) {
    using Action = KivaControlAction;
    switch (action) {
        case Action::sit:
        case Action::combat_mode:
        case Action::attack_0:
        case Action::attack_1:
        case Action::attack_2:
        case Action::scheme_next:
            reportUnrecordableAction(app.game.macros);
            break;
        default:
            break;
    }
}
