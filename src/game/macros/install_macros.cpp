/*
 * Connects the macros and the auto actions to the rest of the client by handing out callbacks: to
 * the game's links, the runtime's hooks, the zone and table rows, the settings reader and the
 * controls. Little work is done at install time; the callbacks run later and read the live state
 * then. Many capture the game, its macro state or the runtime by reference, so those objects must
 * stay in place for as long as the callbacks can be called. The login and leave functions frame a
 * character's session around one shared auto-action state: reset and load on the way in, save and
 * reset on the way out.
 */
#include "game/macros/install_macros.hpp"

#include "base/settings_hooks.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "game/core/table_source_rows.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "game/game.hpp"
#include "game/macros/auto_action_commands.hpp"
#include "game/macros/auto_action_errors.hpp"
#include "game/macros/auto_action_file.hpp"
#include "game/macros/auto_action_zones.hpp"
#include "game/macros/macro_command_rows.hpp"
#include "game/macros/macro_commands.hpp"
#include "game/macros/macro_dialogs.hpp"
#include "game/macros/macro_host.hpp"
#include "game/macros/macro_keys.hpp"
#include "game/macros/macro_recorder.hpp"
#include "game/macros/macro_tables.hpp"
#include "game/macros/macro_values.hpp"
#include "game/macros/macro_services.hpp"
#include "game/spells/spell_hotkey_release.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/surface_press.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/modal_prompt.hpp"

#include <utility>

namespace {

// The steps the tools, items, spells and features below record.
void linkMacros(KivaGame& game) {
    // Works on the game passed to the call, not on a captured one, so this link holds no reference
    // of its own.
    game.links.recordMacroStep = [](KivaGame& g, const KivaMacroStep& step) { macroRecordStep(g.macros, step); };
    // The auto actions' hotkeys are captured with the controls' prompt.
    KivaControlBindings& controls = game.controls;
    // The prompt refreshes itself from the live bindings through this reference, so a binding
    // changed while it is open is read at the next refresh.
    setModalPromptRefresh(game.autoActionContext.prompt,
                          [&controls](KivaModalPrompt& prompt) { refreshAssignHotkeyModal(controls, prompt); });
}

// What the macro editor's zones and the window changes ask of the recorder.
void fillRecorderHooks(KivaGame& game, KivaUiRuntime& runtime) {
    // The callbacks below capture this local reference. What they keep refers to game.macros
    // itself, so they stay valid after the function returns, but not after the game object is
    // gone.
    KivaMacroEditorState& m = game.macros;
    KivaUiGameHooks& hooks = runtime.gameHooks;
    hooks.beginUserUiAction = [&m] { beginUserUiAction(m); };
    hooks.endUserUiAction = [&m] { (void)endUserUiAction(m); };
    hooks.isUserUiAction = [&m] { return isUserUiAction(m); };
    hooks.recordUserWindowChange = [&m](const std::string& window, bool opened) {
        recordWindowStep(m, window, opened);
    };
    // A false answer holds the window change back. When it is unsaved changes that hold it, the
    // window's name is kept and the change resumes once the player has answered.
    hooks.allowUserWindowSwitch = [&m](const std::string& window) { return allowMacroSwitch(m, window); };
    hooks.entityToggles["Macro.Loop"] = [&m] { toggleMacroLoop(m); };
    hooks.entityToggles["Macro.DropMagicTarget"] = [&m] { toggleMacroDropMagic(m); };
    hooks.entityToggles["Macro.RememberPauses"] = [&m] { toggleRememberPauses(m); };
    hooks.tableRowPicked = [&m](const std::string& key) { openMacroFromRowKey(m, key); };
    // Leaving the page of the step table asks about unsaved changes first.
    hooks.guardsTabPage = zonesShowMacroSteps;
    // True means the caller goes on by itself and the action passed here is not run. False means
    // the step waits for the unsaved question, or is dropped if a macro dialog is already open.
    hooks.allowLeaveGuardedPage = [&m](std::function<void()> action) {
        return allowDeferredActionWithUnsavedMacro(m, std::move(action));
    };
    // The number fields get three functions: read, write and "may this be edited now". The write
    // clamps to the field's range, so the stored value can differ from the typed one.
    addMacroNumberRows(runtime.editableOwners,
                       {[&m](std::string_view key) { return macroEditableNumber(m, key); },
                        [&m](std::string_view key, int value) { return setMacroEditableNumber(m, key, value); },
                        [&m](std::string_view key) { return isEditableMacroNumber(m, key); }});
}

// Gives the zone kinds their drawing, clicking and sizing. The seven kinds share one draw and one
// hit-test function, which receive the zone and tell the kinds apart themselves.
void fillAutoActionZones(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    using K = KivaUiZoneKind;
    for (const K kind : {K::auto_fish_filter, K::auto_fish_hotkeys, K::auto_mine_metal, K::auto_mine_crystal_color,
                         K::auto_mine_crystal_size, K::auto_mine_hotkeys, K::auto_action_hud}) {
        // A new row for each kind, because the row is moved away at the end of the pass.
        KivaUiZoneKindRow row;
        row.draw = [&game](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition&,
                           const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                           const std::string&) { drawAutoActionZone(game, ctx, zone, rect); };
        // A click runs the command of the control under the pointer, if any.
        row.click = [&game](const KivaUiZoneDefinition& zone, const std::optional<sf::FloatRect>& rect,
                            const std::optional<sf::Vector2f>& point, int) -> std::optional<std::string> {
            // Without a rectangle or a pointer position there is nothing to hit-test, so the click
            // yields no command. An empty text from the hit test is turned into the same answer
            // below.
            if (!rect || !point) return std::nullopt;
            std::string text = autoActionZoneCommandAt(game, zone, *rect, point->x, point->y);
            if (text.empty()) return std::nullopt;
            return text;
        };
        fillGameZoneKindRow(runtime, kind, "macros", std::move(row));
    }
    // The HUD's windows fit what the auto actions show; a press beside its
    // corner drags its window.
    KivaUiZoneKindRow hud;
    // The HUD already got its draw and click in the loop above; this second row carries just the
    // two members that the other kinds do not have.
    hud.press = pressDragsWindowBesideCorner;
    hud.contentSize = [&game](const KivaUiRuntime&, const KivaUiZoneDefinition& zone) {
        return autoActionHudContentSize(game, zone);
    };
    fillGameZoneKindRow(runtime, K::auto_action_hud, "macros", std::move(hud));
    // Their controls light up under the pointer.
    for (const K kind : {K::auto_fish_filter, K::auto_fish_hotkeys, K::auto_mine_metal, K::auto_mine_crystal_color,
                         K::auto_mine_crystal_size, K::auto_mine_hotkeys, K::auto_action_hud})
        runtime.zoneKinds.rows[static_cast<std::size_t>(kind)].hoverRedraw = true;
    // A plain assignment: a digest function set earlier by another feature would be replaced, not
    // joined.
    drawHooks.sharedSettingsDigest = [&game] { return autoActionStateSignature(game); };
}

void fillMacroTableSources(const KivaGame& game, KivaUiRuntime& runtime) {
    KivaUiTableSourceRow list;
    list.columns = macroListColumns;
    // The rows are built anew from the game at each call, so no copy has to be kept in step with
    // the macro list. The optional is filled even when there are no macros.
    list.rows = [&game](const KivaUiGameDrawContext&, const KivaUiWindowDefinition&) {
        return std::optional(macroListRows(game));
    };
    fillGameTableSourceRow(runtime, "macros", "macros", std::move(list));
    KivaUiTableSourceRow steps;
    steps.columns = macroStepColumns;
    steps.rows = [&game](const KivaUiGameDrawContext&, const KivaUiWindowDefinition&) {
        return std::optional(macroStepRows(game));
    };
    fillGameTableSourceRow(runtime, "macro_steps", "macros", std::move(steps));
}

}  // namespace

// The host goes in first, ahead of the commands and hooks that lead to code calling it. The
// controls must already be installed, since the auto-action hotkeys join their registry on the
// way.
void installMacros(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks, KivaMacroHost host) {
    installMacroHost(game, std::move(host));
    registerMacroCommands(game);
    linkMacros(game);
    fillRecorderHooks(game, runtime);
    installAutoActionState(game, runtime);
    fillAutoActionZones(game, runtime, drawHooks);
    fillMacroTableSources(game, runtime);

    // The settings hooks are one shared set. They are copied, one member is changed and the set is
    // put back, so that hooks other features placed there survive.
    KivaSettingsHooks hooks = settingsHooks();
    hooks.loadAutoActionItemIds = [&game](const std::filesystem::path& file) { loadAutoActionItemIds(game, file); };
    setSettingsHooks(std::move(hooks));

    registerAutoActionErrorEvents(game.registries.events);
    registerMacroControlActions(game, runtime);
    // A captured auto-action hotkey is taken away from the spell slots.
    setAutoActionCaptureHook(
        game, [&game](std::string_view combination) { releaseHotkeyFromAllSpellSlots(game, combination); });
}

void installMacros(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks,
                   const std::filesystem::path& dataRoot) {
    installMacros(game, runtime, drawHooks, makeMacroHost(game, runtime, dataRoot));
}

void enterAutoActionsAfterLogin(KivaGame& game, const std::filesystem::path& dataRoot,
                                const std::string& characterName) {
    // Reset comes before the load, so a login with an empty character name starts from the reset
    // state and not from what the last character left.
    resetAutoActionState(game.autoActions);
    if (!characterName.empty()) loadAutoActionFile(game, dataRoot, characterName);
}

void leaveAutoActions(KivaGame& game, const std::filesystem::path& dataRoot, const std::string& characterName) {
    // The file is written before the reset; the other way round it would be written from the state
    // after the reset. With an empty name nothing is written, but the reset still happens.
    if (!characterName.empty()) saveAutoActionFile(game, dataRoot, characterName);
    resetAutoActionState(game.autoActions);
}

void installAutoActionState(KivaGame& game, KivaUiRuntime& runtime) {
    // One listener serves both modes and both directions: the flags tell fishing from mining and
    // start from stop, and the code is passed on unchanged.
    game.autoActions.eventListener = [&game](bool fishing, bool started, int code) {
        onAutoActionEvent(game.macros, fishing, started, code);
    };
    // Shows or hides windows by the zone kind they contain, so a window with the HUD zone follows
    // the running state whatever its name is.
    game.autoActions.runningListener = [&runtime](bool on) {
        setWindowsWithZoneKindVisible(runtime, KivaUiZoneKind::auto_action_hud, on);
    };
    // The hotkeys' defaults join the controls' registry from the start, with
    // the listener that lets a binding elsewhere take their combination.
    registerAutoActionHotkeys(game);
}
