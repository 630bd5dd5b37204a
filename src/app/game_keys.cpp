#include "app/game_keys.hpp"

#include "app/application.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "app/routing_support.hpp"
#include "app/sign_in.hpp"
#include "app/world_replies.hpp"
#include "app/zone_edit_wiring.hpp"
#include "game/commands/game_screen.hpp"
#include "game/commands/routing_hooks.hpp"
#include "game/core/key_consumers.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/chat/chat_state.hpp"
#include "game/chat/chat_view_input.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/macros/macro_recorder.hpp"
#include "game/spells/spell_hud_queries.hpp"
#include "net/local_walk_requests.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/window_toggles.hpp"
#include "world/local_walk_state.hpp"

#include <functional>
#include <string>
#include <utility>

namespace {

void toggleSitting(KivaApplication& app) {
    KivaLocalWalkState& walk = app.world.walk;
    walk.sitting = !walk.sitting;
    if (KivaGameSession* session = connectedSession(app)) (void)setStopPhase(*session, walk, walk.sitting ? 3 : 0);
}

void toggleFullscreen(KivaApplication& app) {
    if (!app.window) return;
    (void)toggleBorderlessWindow(*app.window, app.runtime, app.windowModes, getWindowMode() == 0,
                                 app.inGame && !editorOpen(app), &app.transients);
}

bool controlActionsAllowed(KivaApplication& app, const KivaInputEvent& key) {
    const bool chatTakesKey = anyChatComposerFocused(app.game.chat) && isTextEditingKey(key);
    return !chatTakesKey && !zoneTextEdited(app) && app.game.valueEditMode == KivaValueEditMode::none &&
           !isConnectionInterrupted(app) && !isModalWindowOpen(app.runtime) &&
           !isSpellHudModalOpen(app.game.spellHud) && !spellHudHasTextInput(app.game.spellHud) && !enumPopupOpen(app);
}

// True when the key was bound to a step, an action or a window hotkey.
bool runControlKey(KivaApplication& app, const KivaInputEvent& key) {
    const KivaKeyBindingHit hit = resolveKeyBinding(app.game.controls, key);
    if (hit.stepMatched) {
        if (isGameInputAllowed(app.runtime)) stepOrTurn(app, hit.direction, hit.dx, hit.dy, hit.withCtrl);
        return true;
    }
    reportUnrecordableKeyAction(app.game.macros, hit.action);
    return runControlAction(app, hit.action, key);
}

bool combatQuitOpen(const KivaApplication& app) {
    return app.connection.combatQuitOpen || isWindowTypeOpen(app.runtime, KivaUiWindowType::combat_quit);
}

void settingsWindowKey(KivaApplication& app, const KivaInputEvent& key) {
    if (!isWindowOpen(app.runtime, "settings")) return;
    if (key.key == sf::Keyboard::M) {
        setMovementControl(getMovementControl() != 0 ? 0 : 1);
        (void)saveSettings(settingsRoot());
        return;
    }
    if (!isConnected(app.connection) && key.key >= sf::Keyboard::Num0 && key.key <= sf::Keyboard::Num5)
        app.world.walk.figure = key.key - sf::Keyboard::Num0;
}

}  // namespace

bool runControlAction(KivaApplication& app, KivaControlAction action, const KivaInputEvent& key) {
    if (runControlActionRow(app.game.registries.actions, action)) return true;
    setControlsWindowDefinitions(app.game.controls, &app.runtime.profile.windows);
    const std::string window = windowForHotkey(app.game.controls, key);
    if (window.empty()) return false;
    toggleWindowByName(app.runtime, window);
    syncEditStatesWithFocus(app);
    return true;
}

void installAppControlActions(KivaApplication& app) {
    using Action = KivaControlAction;
    KivaControlActionRegistry& actions = app.game.registries.actions;
    auto add = [&actions](Action action, std::function<void()> run) {
        addControlActionRow(actions, action, "app", std::move(run));
    };
    add(Action::sit, [&app] { toggleSitting(app); });
    add(Action::fullscreen, [&app] { toggleFullscreen(app); });
    // Once per press: the latch opens again when a key is released.
    add(Action::combat_mode, [&app] {
        if (app.routing.combatModeLatch) return;
        app.routing.combatModeLatch = true;
        (void)dispatchCommand(app, "game:combat_mode");
    });
    for (const auto& [action, name] : {std::pair{Action::equip, "equip"}, std::pair{Action::spellbook, "spellbook"},
                                       std::pair{Action::settings, "settings"}})
        add(action, [&app, name = name] {
            toggleWindowByName(app.runtime, name);
            syncEditStatesWithFocus(app);
        });
    add(Action::inventory, [&app] {
        toggleInventoryWindow(app.runtime);
        syncEditStatesWithFocus(app);
    });
    add(Action::stats, [&app] {
        toggleStatsWindow(app.runtime);
        syncEditStatesWithFocus(app);
    });
}

bool escapeEndsGameState(KivaApplication& app, const KivaInputEvent& key) {
    if (key.kind != KivaInputKind::KeyPressed || key.key != sf::Keyboard::Escape) return false;
    if (valueEditKey(app.game, key)) return true;
    if (!combatQuitOpen(app)) return false;
    cancelCombatQuit(app);
    return true;
}

void installAppKeyConsumers(KivaApplication& app) {
    using Position = KivaKeyChainPosition;
    KivaKeyConsumerRegistry& keys = app.game.registries.keys;
    addKeyConsumerRow(keys, Position::layout_panel, "app", [&app](const KivaGameKey& key) {
        const sf::Vector2f pointer = app.routing.pointer;
        return handleInterfaceLayoutPanelEvent(app.runtime, key.event, pointer.x, pointer.y);
    });
    addKeyConsumerRow(keys, Position::enum_list, "app", [&app](const KivaGameKey& key) {
        return handleEnumListKeys(key.event, buildPopupInputContext(app, app.routing.pointer));
    });
    addKeyConsumerRow(keys, Position::control_actions, "app", [&app](const KivaGameKey& key) {
        return controlActionsAllowed(app, key.event) && runControlKey(app, key.event);
    });
    addKeyConsumerRow(keys, Position::escape, "app",
                      [&app](const KivaGameKey& key) { return escapeEndsGameState(app, key.event); });
    addKeyConsumerRow(keys, Position::settings_window, "app", [&app](const KivaGameKey& key) {
        settingsWindowKey(app, key.event);
        return false;  // the last of the chain
    });
}

void handleGameKey(KivaApplication& app, const KivaInputEvent& key, KivaSpellRuntimeContext* spells) {
    KivaSpellRuntimeContext own;
    if (!spells) {
        own = buildSpellContext(app);
        spells = &own;
    }
    (void)runKeyConsumers(app.game.registries.keys, {key, *spells, app.defaultFont, editorOpen(app)});
}
