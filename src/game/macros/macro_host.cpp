/*
 * Fills a table of callbacks through which the macro code reaches the running game and its
 * interface. One helper sets the callbacks that read or act on the game, another sets those for
 * windows and the two macro tables, and both capture the game and the runtime by reference, so the
 * host must not outlive them. Because the callbacks look things up when called, their answers
 * follow the current character, map and windows.
 */
#include "game/macros/macro_host.hpp"

#include "game/core/notices.hpp"
#include "game/core/target_state.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "game/macros/macro_dialogs.hpp"
#include "game/macros/macro_step_executor.hpp"
#include "game/macros/macro_table_selection.hpp"
#include "game/spells/spell_catalog.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/item_catalog.hpp"

// The player's own HP comes from the walk state and other entities' from the world snapshot. A
// result of -1, with no world or with a target absent from the snapshot, makes the HP rule let the
// spell step run.
int magicTargetHpPercent(const KivaGame& game) {
    if (!game.world) return -1;
    const int target = game.targets.magicTargetId;
    const KivaLocalWalkState& walk = game.world->walk;
    if (target < 0 || target == localPlayerId(game)) return macroHpPercent(walk.hp, walk.maxHp);
    for (const KivaVrEntity& e : game.world->snapshot.entities)
        if (e.id == target) return macroHpPercent(e.hp, e.maxHp);
    return -1;
}

namespace {

// The game's own links: the player, the spells, the items and the map.
void linkGame(KivaGame& game, const std::filesystem::path& dataRoot, KivaMacroHost& host) {
    host.rootFolder = [&dataRoot] { return dataRoot; };
    host.characterName = [&game] {
        const bool inGame = game.textFields.inGame && *game.textFields.inGame;
        return inGame && game.appLinks.playerName ? game.appLinks.playerName() : std::string();
    };
    host.notify = [&game](const std::string& text) { pushNotice(game, text); };
    host.runStep = [&game](const KivaMacroStep& step) { return runMacroStep(game, step); };
    host.isKnownSpell = [&game](std::string_view words) {
        for (const KivaKnownSpell& spell : game.knownSpells.spells)
            if (spell.words == words) return true;
        // Until the spell list has loaded, every spell counts as known, so a macro is not refused
        // for want of the list.
        return !game.knownSpells.loaded;
    };
    host.spellKind = [&game](std::string_view words) { return catalogSpellTargetKind(game.spellCatalog, words); };
    host.itemKind = [&game](int item) {
        // An item missing from the catalog, or no catalog at all, gives 0, which matches none of
        // the kinds the player compares: 1, 3, 5 and 6.
        const KivaItemCatalog* catalog = game.appLinks.itemCatalog;
        const KivaItemCatalogEntry* e = catalog ? itemCatalogGet(*catalog, item) : nullptr;
        return e ? e->fields[kItemInstrument] : 0;
    };
    host.cellOnMap = [&game](int x, int y) {
        const KivaMap* map = game.world ? game.world->map.get() : nullptr;
        // Without a loaded map no cell qualifies. On a map 100 wide, x runs from 0 to 99.
        return map && x >= 0 && y >= 0 && x < map->width && y < map->height;
    };
    host.targetHpPercent = [&game](const KivaMacroStep&) { return magicTargetHpPercent(game); };
    host.leaveGame = [&game] { leaveToAccountScreen(game); };
}

// The interface's links: windows and the two macro tables.
void linkInterface(KivaGame& game, KivaUiRuntime& rt, KivaMacroHost& host) {
    host.windowExists = [&rt](std::string_view name) { return findWindowDefinition(rt, name) != nullptr; };
    host.windowHoldsStepTable = [&rt](std::string_view name) { return windowHasMacroStepsTable(rt, name); };
    host.windowShowsStepTable = [&rt](std::string_view name) {
        const KivaUiWindowDefinition* window = findWindowDefinition(rt, name);
        return window && windowShowsMacroStepsTable(rt, *window);
    };
    host.selectStepRow = [&rt](std::uint64_t id) { selectMacroStepRow(rt, id); };
    host.stepTableVisible = [&rt] {
        // Only the found flag matters here; the returned row key is dropped.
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
    host.playingStepChanged = [&game, &rt](std::uint64_t id, bool on) {
        highlightPlayedStep(rt, game.playedStepTableKey, id, on);
    };
}

}  // namespace

KivaMacroHost makeMacroHost(KivaGame& game, KivaUiRuntime& runtime, const std::filesystem::path& dataRoot) {
    KivaMacroHost host;
    linkGame(game, dataRoot, host);
    linkInterface(game, runtime, host);
    return host;
}

void leaveToAccountScreen(KivaGame& game) {
    // The quit link is tested first, so the unsaved-changes check is not run when there is nothing
    // to leave through.
    if (game.appLinks.requestQuit && allowLeaveWithUnsavedMacro(game.macros)) game.appLinks.requestQuit(1);
}
