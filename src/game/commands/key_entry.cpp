/*
 * Connects keyboard input with the game's controls, windows and prompts. The install functions
 * register rows for control actions and for places in the key chain; runGameKey then sends a key
 * through that chain. At the control_actions place a key is first checked against everything that
 * may be taking text or blocking play, then resolved to a step, a registered action or a window
 * hotkey. A consumer answers true when it has used the key. mouseFollowKey and the hotkey prompt
 * have their own entry points outside the chain.
 */
#include "game/commands/game_screen.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "game/chat/chat_state.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/controls/control_settings.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "game/controls/key_combo.hpp"
#include "game/core/key_consumers.hpp"
#include "game/game.hpp"
#include "game/macros/macro_recorder.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_queries.hpp"
#include "game/spells/spell_slot_menu.hpp"
#include "net/local_walk_requests.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/toggle_buttons.hpp"
#include "ui/runtime/window_toggles.hpp"
#include "world/local_walk_state.hpp"
#include "world/player_stats.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <cstdint>
#include <limits>
#include <utility>

namespace {

// The local flag flips even without a connection; the session is told, with 3 for sitting and 0
// for standing, only when there is one.
void toggleSitting(const KivaGameKeyEnv& env) {
    KivaLocalWalkState& walk = *env.walk;
    walk.sitting = !walk.sitting;
    if (KivaGameSession* session = env.connectedSession()) (void)setStopPhase(*session, walk, walk.sitting ? 3 : 0);
}

// For windows with a toggle function of their own. The edit states are synchronised after the
// toggle, so that they follow the windows now open.
void toggleWindow(const KivaGameKeyEnv& env, void (*toggle)(KivaUiRuntime&)) {
    toggle(*env.runtime);
    env.syncEditStates();
}

// True only when nothing else claims the key: no chat line, text or value edit, modal window,
// spell prompt or open choice list, and no interrupted connection.
bool controlActionsAllowed(const KivaGame& game, const KivaGameKeyEnv& env, const KivaInputEvent& key) {
    const bool chatTakesKey = chatComposerTakesKey(game.chat, key);
    return !chatTakesKey && !env.zoneTextEdited() && !valueEditTakesKey(game, key) && !env.connectionInterrupted() &&
           !isModalWindowOpen(*env.runtime) && !isSpellHudModalOpen(game.spellHud) &&
           !spellHudHasTextInput(game.spellHud) && !env.valueChoiceOpen();
}

// One control action by id, as a bound key runs it: the row a feature
// registered for it; an action without a row looks the key up among the
// window hotkeys. False when that found no window.
bool runControlAction(KivaGame& game, const KivaGameKeyEnv& env, KivaControlAction action, const KivaInputEvent& key) {
    // Registered rows come first, so a window hotkey is looked up only for an action that has
    // none.
    if (runControlActionRow(game.registries.actions, action)) return true;
    // Hands over the current profile's windows before the lookup, which would otherwise run on
    // whatever list was set last.
    setControlsWindowDefinitions(game.controls, &env.runtime->profile.windows);
    const std::string window = windowForHotkey(game.controls, key);
    if (window.empty()) return false;
    toggleWindowByName(*env.runtime, window);
    env.syncEditStates();
    return true;
}

// True when the key was bound to a step, an action or a window hotkey. A
// step repeats while its key is held; an action or a window acts once.
bool runControlKey(KivaGame& game, const KivaGameKeyEnv& env, const KivaGameKey& key) {
    const KivaKeyBindingHit hit = resolveKeyBinding(game.controls, key.event);
    if (hit.stepMatched) {
        // While game input is not allowed the step is left out, but the key still counts as used
        // and does not go on to an action or a window.
        if (isGameInputAllowed(*env.runtime)) env.stepOrTurn(hit.direction, hit.dx, hit.dy, hit.withCtrl);
        return true;
    }
    // Reported before the action runs, so the recorder hears of it even when no row or window is
    // found.
    reportUnrecordableKeyAction(game.macros, hit.action);
    if (!runControlAction(game, env, hit.action, key.event)) return false;
    // Reached only when something was done; steps return earlier and so keep repeating.
    noteKeyActsOnce(key);
    return true;
}

// Either sign is enough: the question has been asked, or its window is open.
bool combatQuitOpen(const KivaGameKeyEnv& env) {
    return env.combatQuitAsked() || isWindowTypeOpen(*env.runtime, KivaUiWindowType::combat_quit);
}

// M switches the movement control; offline the digits pick the figure.
// True when the key did one of them.
bool settingsWindowKey(const KivaGameKeyEnv& env, const KivaInputEvent& key) {
    if (!isWindowOpen(*env.runtime, "settings")) return false;
    if (key.key == sf::Keyboard::M) {
        // Any value other than 0 switches to 0, and 0 switches to 1.
        setMovementControl(getMovementControl() != 0 ? 0 : 1);
        (void)saveSettings(settingsRoot());
        return true;
    }
    // With a session the digits are not used here and the key stays free for others.
    if (env.connectedSession() || key.key < sf::Keyboard::Num0 || key.key > sf::Keyboard::Num5) return false;
    // The digit keys follow one another in SFML's enumeration, so the difference is the digit:
    // Num3 gives figure 3.
    env.walk->figure = key.key - sf::Keyboard::Num0;
    return true;
}

// A key press that the control bindings may see: not a key the active chat
// line types, no text edited in place, no modal of any kind open.
bool keyReachesBindings(const KivaGame& game, const KivaGameKeyEnv& env, const KivaInputEvent& key) {
    return gameKeyReachesBindings(game, key) && !env.zoneTextEdited() && !isModalWindowOpen(*env.runtime);
}

}  // namespace

// Switches mouse following on; pressing the same key again does not switch it off. True means that
// the key was the follow key and was free to act.
bool mouseFollowKey(KivaGame& game, const KivaGameKeyEnv& env, const KivaInputEvent& key) {
    if (keyReachesBindings(game, env, key) && isMouseFollowKey(game, key)) {
        // A held key sends repeated presses. The latch lets the first one act, and the rest are
        // used up without effect until it is cleared elsewhere.
        if (!*env.mouseFollowLatch) {
            *env.mouseFollowLatch = true;
            if (!*env.mouseFollow) {
                *env.mouseFollow = true;
                *env.holdWalk = false;
                // Following moves the figure, so holding to walk is ended and a sitting player
                // stands up first.
                standUpIfSitting(*env.walk, env.connectedSession());
                env.pushNotice(tr("game.move.mouse_follow_on", "Следование за мышью"));
            }
        }
        return true;
    }
    // Any other key ends the following, also one typed into the chat, because such a key fails the
    // test above. Modifiers alone leave it on.
    if (!isModifierKey(key.key)) *env.mouseFollow = false;
    return false;
}

// Each row keeps its own copy of env, so the argument may go out of scope. The pointers inside it
// are shared, and what they point at must live as long as the rows.
void installAppControlRows(KivaGame& game, const KivaGameKeyEnv& env) {
    using Action = KivaControlAction;
    KivaControlActionRegistry& actions = game.registries.actions;
    auto add = [&actions](Action action, std::function<void()> run) {
        addControlActionRow(actions, action, "app", std::move(run));
    };
    add(Action::sit, [env] { toggleSitting(env); });
    add(Action::fullscreen, [env] { env.toggleFullscreen(); });
    // Once per press: the latch opens again when a key is released.
    add(Action::combat_mode, [env] {
        if (*env.combatModeLatch) return;
        *env.combatModeLatch = true;
        (void)env.dispatchCommand("game:combat_mode");
    });
    // The name is captured through an initialiser because C++17 lambdas cannot capture a
    // structured binding directly. The copied pointer stays valid, as it points at a string
    // literal.
    for (const auto& [action, name] : {std::pair{Action::equip, "equip"}, std::pair{Action::spellbook, "spellbook"},
                                       std::pair{Action::settings, "settings"}})
        add(action, [env, name = name] {
            toggleWindowByName(*env.runtime, name);
            env.syncEditStates();
        });
    add(Action::inventory, [env] { toggleWindow(env, toggleInventoryWindow); });
    add(Action::stats, [env] { toggleWindow(env, toggleStatsWindow); });
}

// Escape ends one thing per press: a value edit has the first claim, and the combat quit question
// is cancelled only when no edit took the key.
bool escapeEndsGameState(KivaGame& game, const KivaGameKeyEnv& env, const KivaInputEvent& key) {
    if (key.kind != KivaInputKind::KeyPressed || key.key != sf::Keyboard::Escape) return false;
    if (valueEditKey(game, key)) return true;
    if (!combatQuitOpen(env)) return false;
    env.cancelCombatQuit();
    return true;
}

// Rows that need the game capture it by reference, so the object must stay at its address while
// they are registered.
void installAppKeyRows(KivaGame& game, const KivaGameKeyEnv& env) {
    using Position = KivaKeyChainPosition;
    KivaKeyConsumerRegistry& keys = game.registries.keys;
    addKeyConsumerRow(keys, Position::layout_panel, "app",
                      [env](const KivaGameKey& key) { return env.layoutPanelKey(key.event); });
    addKeyConsumerRow(keys, Position::enum_list, "app",
                      [env](const KivaGameKey& key) { return env.valueListKey(key.event); });
    addKeyConsumerRow(keys, Position::control_actions, "app", [&game, env](const KivaGameKey& key) {
        // The order matters: a key held back by the first test never reaches the bindings, so it
        // can neither step nor open a window.
        return controlActionsAllowed(game, env, key.event) && runControlKey(game, env, key);
    });
    addKeyConsumerRow(keys, Position::escape, "app",
                      [&game, env](const KivaGameKey& key) { return escapeEndsGameState(game, env, key.event); });
    addKeyConsumerRow(keys, Position::settings_window, "app", [env](const KivaGameKey& key) {
        if (!settingsWindowKey(env, key.event)) return false;
        noteKeyActsOnce(key);
        return true;
    });
}

// Bundles the key with what the consumers may need, so that each row receives a single
// KivaGameKey. True when one of them used the key.
bool runGameKey(KivaGame& game, const KivaInputEvent& key, KivaSpellRuntimeContext& spells, const sf::Font* font,
                bool editorOpen, bool* actsOnce) {
    return runKeyConsumers(game.registries.keys, {key, spells, font, editorOpen, actsOnce});
}

// False when the prompt did not take the event, which the caller may then route on.
bool routeHotkeyPromptEvent(KivaGame& game, const KivaInputEvent& event, KivaSpellRuntimeContext& spells,
                            const sf::FloatRect& area) {
    KivaControlBindings& controls = game.controls;
    if (!handleAssignHotkeyModalEvent(controls.prompt, event, area)) return false;
    // A spellbook entry or controls cell that takes a combination takes it
    // from every spell slot too.
    applySpellHotkeyPromptResult(game.spellHud, controls.prompt, spells);
    return true;
}

// The area should be the one given to routeHotkeyPromptEvent, so that the pointer is tested where
// the prompt is drawn.
void drawHotkeyPromptIn(const KivaGame& game, sf::RenderTarget& target, const sf::FloatRect& area,
                        const KivaDrawTextFn& drawText) {
    showAssignHotkeyModal(game.controls, game.controls.prompt, target, area, drawText);
}

void passCharacterToControls(KivaGame& game, const KivaPlayerStats* stats,
                             const std::vector<KivaUiWindowDefinition>* windows) {
    // Stays -1, for no profession, when there are no stats or the value is negative or too large:
    // 3000000000 gives -1.
    int profession = -1;
    if (stats) {
        const std::int64_t value = stats->values[kStatProfession];
        // A value outside int is no profession, not a wrapped one.
        if (value >= 0 && value <= std::numeric_limits<int>::max()) profession = static_cast<int>(value);
    }
    setCurrentProfession(game.controls, profession);
    setControlsWindowDefinitions(game.controls, windows);
}

// Resets at once without asking, so the caller must have the player's consent before the call.
void resetControlsConfirmed(KivaGame& game, KivaUiRuntime& runtime) {
    resetControlsToDefaults(game.controls);
    persistToggleStates(runtime);
}
