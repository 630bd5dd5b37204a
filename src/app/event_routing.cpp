// Event routing: one fixed chain of consumers per event. The first that
// uses the event ends its road: the editors, then in game the modal
// confirmations, text fields, popups, spell and buff panels and the
// interface, and last the client's own handlers (playfield, title screen,
// control keys).
#include "app/event_routing.hpp"
#include "app/hotkey_prompt_routing.hpp"

#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "app/game_keys.hpp"
#include "app/item_drag.hpp"
#include "app/playfield_pointer.hpp"
#include "app/routing_dialogs.hpp"
#include "app/routing_support.hpp"
#include "app/sign_in.hpp"
#include "app/title_screen.hpp"
#include "app/zone_edit_wiring.hpp"
#include "game/commands/game_screen.hpp"
#include "game/items/item_action_context.hpp"
#include "platform/input_checks.hpp"
#include "platform/input_event.hpp"
#include "tools/particle_editor/particle_editor_services.hpp"
#include "tools/ui_editor/ui_editor_input.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/event_dispatch.hpp"
#include "ui/runtime/tables/table_filter_input.hpp"
#include "ui/runtime/transient_pointer.hpp"
#include "ui/runtime/transient_popups.hpp"
#include "widgets/modal_prompt.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <optional>

namespace {

KivaGameInputEnv gameInputEnv(KivaApplication& app, const KivaInputEvent& event, KivaSpellRuntimeContext& spells) {
    KivaGameInputEnv env;
    env.game = &app.game;
    env.spells = &spells;
    env.window = app.window.get();
    env.font = app.defaultFont;
    env.pointer = routingPointer(app, event);
    env.logical = getLogicalSize();
    return env;
}

KivaUiCommandFn commandFn(KivaApplication& app) {
    return [&app](const std::string& command) { return dispatchCommand(app, command); };
}

bool uiPass(KivaApplication& app, const KivaInputEvent& event, KivaUiEventPass pass) {
    return handleUiEvent(app.runtime, event, commandFn(app), app.window.get(), &app.fonts, pass);
}

// The game's popups lie over everything: Escape closes the topmost one that
// reads its own keys (a menu) before a text field or the interface takes
// it, and a press sees the popups opened earlier in the same frame. The
// close actions of the popups that closed run.
bool closeTopGamePopupOnEscape(KivaApplication& app, const KivaInputEvent& event) {
    if (event.kind != KivaInputKind::KeyPressed || event.key != sf::Keyboard::Escape) return false;
    refreshGamePopups(app);
    const KivaUiTransientEntry* top = topTransientEntry(app.transients);
    if (!top || !top->handleEvent) return false;
    (void)handleTransientEvent(event, {}, app.transients);
    refreshGamePopups(app);
    return true;
}

// A key press a binding, hotkey or key capture took is a combination, not
// typing: the character the window sends after it goes nowhere. One taken
// for an action that opens, closes or switches something (`actsOnce`) acts
// once while held, and nothing of it is typed until its release.
bool keyTaken(KivaApplication& app, const KivaInputEvent& event, bool taken, bool actsOnce = false) {
    if (!taken || event.kind != KivaInputKind::KeyPressed) return taken;
    app.routing.dropTypedChar = true;
    if (actsOnce) app.routing.heldOpeningKey = event.key;
    return true;
}

// The key that opened a screen from the title or acted once in game, still
// held: its repeats and the characters they type go nowhere. Its release
// goes on (the key latches open again on it). Back on the title, the key is
// the title's again.
bool heldOpeningKeyEvent(KivaApplication& app, const KivaInputEvent& event) {
    KivaRoutingState& routing = app.routing;
    if (!app.inGame && !app.particleEditor.open) routing.heldOpeningKey = -1;
    if (routing.heldOpeningKey < 0 || event.key != routing.heldOpeningKey) return false;
    if (event.kind == KivaInputKind::KeyPressed) {
        routing.dropTypedChar = true;
        return true;
    }
    if (event.kind == KivaInputKind::KeyReleased) routing.heldOpeningKey = -1;
    return false;
}

bool routeGamePopupPointer(KivaApplication& app, const KivaInputEvent& event) {
    if (!isPointerEvent(event)) return false;
    if (event.kind == KivaInputKind::MouseButtonPressed) refreshGamePopups(app);
    return handleTransientPointer(event, app.transients);
}

// Steps before the interface: dialogs, latches, text fields, popups and the
// spell and buff panels. True when one of them took the event.
bool routeBeforeInterface(KivaApplication& app, const KivaInputEvent& event, KivaSpellRuntimeContext& context) {
    const KivaGameInputEnv env = gameInputEnv(app, event, context);
    const sf::Vector2u logical = env.logical;
    const sf::Vector2f pointer = env.pointer;

    // A layout value being typed takes its keys before anything else.
    if (isKeyOrText(event) && isLayoutFieldEditing(app.runtime) &&
        handleInterfaceLayoutPanelEvent(app.runtime, event, pointer.x, pointer.y))
        return true;
    // An open layout drop-down takes Enter, Up and Down.
    const KivaUiTransientEntry* top = topTransientEntry(app.transients);
    if (event.kind == KivaInputKind::KeyPressed && top && top->owner == "interface_layout" && top->handleEvent) {
        const auto handler = top->handleEvent;
        if (handler(event, pointer)) return true;
    }
    if (routeMacroEditorInput(env, event)) return true;
    if (routeControlsResetConfirm(app, event)) return true;
    if (keyTaken(app, event, routeHotkeyPrompt(app, event, context))) return true;
    if (event.kind == KivaInputKind::KeyReleased) {
        app.routing.mouseFollowLatch = false;
        app.routing.combatModeLatch = false;
    }
    if (event.kind == KivaInputKind::KeyPressed &&
        keyTaken(app, event, mouseFollowKey(app.game, gameKeyEnv(app), event)))
        return true;
    if (event.kind == KivaInputKind::MouseButtonPressed || event.kind == KivaInputKind::MouseWheel)
        app.routing.mouseFollow = false;
    if (routeLayoutResetConfirm(app, event)) return true;
    if (routeAdminPunishConfirm(app, event)) return true;

    if (isKeyOrText(event) && (routeGameModalKeys(env, event) || closeTopGamePopupOnEscape(app, event))) return true;
    if (routeForgeSearchInput(env, event)) return true;
    if (zoneTextEdited(app) &&
        handleZoneTextEditEvent(app.zoneTextEdit, event, app.runtime, &app.dropGoldAmount, editablePlayerGold(app),
                                zoneTextEditFont(app), zoneEditHooks(app), logical.x, logical.y))
        return true;
    if (!gameTextInputActive(app.game) && handleTableFilterInput(app.runtime, event, app.window.get(), &app.fonts))
        return true;
    if ((isPointerEvent(event) || isKeyOrText(event)) &&
        routeChatZoneInput(env, event, &app.fonts, gamePointerEnv(app)))
        return true;
    if (keyTaken(app, event,
                 routeAutoActionHotkey(env, event, connectedSession(app), app.dataRoot, app.signIn.characterName),
                 true))
        return true;
    if (routeGamePopupPointer(app, event)) {
        if (isLeftPress(event)) app.routing.pressUsed = true;
        return true;
    }

    if (routeSpellPanelInput(env, event)) return true;
    if (handleInterfaceLayoutPanelEvent(app.runtime, event, pointer.x, pointer.y)) return true;

    if (event.kind == KivaInputKind::MouseButtonPressed && event.button == sf::Mouse::Right &&
        app.routing.drag.pendingForgeSlot >= 0) {
        app.routing.drag.pendingForgeSlot = -1;
        return true;
    }
    if (isPointerEvent(event)) app.routing.pointer = pointer;
    if (isLeftPress(event) && !app.routing.drag.dragging && !app.routing.drag.candidateArmed &&
        !isModalWindowOpen(app.runtime) && !gameHoldsPointer(app.game) && !app.interfaceEditorOpen)
        (void)armItemDrag(app.routing.drag, itemActionContext(app), pointer.x, pointer.y);
    KivaUiPendingValueChoice& choice = buildPopupInputContext(app, pointer);
    if (handleRefPickerField(event, choice) || handleEnumListKeys(event, choice) || handleEnumListPress(event, choice))
        return true;
    // The interface consumes every Escape, so the value edit and the
    // combat-quit window would never see theirs after it.
    return escapeEndsGameState(app.game, gameKeyEnv(app), event);
}

// A press, release, wheel turn or key press that a modal window or the busy
// spell HUD keeps from the game.
bool isSwallowedInput(const KivaInputEvent& e) {
    return e.kind == KivaInputKind::MouseButtonPressed || e.kind == KivaInputKind::MouseButtonReleased ||
           e.kind == KivaInputKind::MouseWheel || e.kind == KivaInputKind::KeyPressed;
}

// Spell panels and the buff panel between the two interface passes; true
// when they took the event.
bool routePanels(KivaApplication& app, const KivaInputEvent& event, KivaSpellRuntimeContext& context) {
    const bool used = routeSpellAndBuffPanels(gameInputEnv(app, event, context), event, app.dataRoot);
    if (used && isLeftPress(event)) app.routing.pressUsed = true;
    return used;
}

// The interface in game: the busy spell HUD, a modal window, or the normal
// windows, the panels and the interface-default windows in that order.
bool routeInterfaceInGame(KivaApplication& app, const KivaInputEvent& event, KivaSpellRuntimeContext& context) {
    const bool modal = isModalWindowOpen(app.runtime);
    if (routeBusySpellHud(gameInputEnv(app, event, context), event)) {
        if (isLeftPress(event)) app.routing.pressUsed = true;
        return true;
    }
    if (modal) {
        if (isLeftPress(event)) explainPressBehindDeathWindow(app.game, app.runtime, routingPointer(app, event));
        if (uiPass(app, event, KivaUiEventPass::All) || isSwallowedInput(event)) {
            syncEditStatesWithFocus(app);
            return true;
        }
        return false;
    }
    // A spell dragged, or a panel or icon moved, follows the pointer over
    // windows too, and its release lands where the pointer is.
    const bool hudHolds = isPointerEvent(event) && spellHudHoldsPointer(app.game);
    if (hudHolds && routePanels(app, event, context)) return true;
    if (uiPass(app, event, KivaUiEventPass::NonInterfaceDefaultOnly)) {
        afterInterfaceClick(app.game, context);
        return true;
    }
    if (!hudHolds && routePanels(app, event, context)) return true;
    if (uiPass(app, event, KivaUiEventPass::InterfaceDefaultOnly)) {
        afterInterfaceClick(app.game, context);
        return true;
    }
    return false;
}

// The client's own handlers for events nothing above took.
void routeOwnHandlers(KivaApplication& app, const KivaInputEvent& event, KivaSpellRuntimeContext* spells = nullptr) {
    const bool gameNoEditor = app.inGame && !editorOpen(app);
    switch (event.kind) {
        case KivaInputKind::Closed:
            handleWindowClose(app);
            return;
        case KivaInputKind::LostFocus:
            app.routing.leftHeld = false;
            app.routing.holdWalk = false;
            app.routing.heldOpeningKey = -1;  // its release goes to another window
            return;
        case KivaInputKind::MouseMoved:
            app.routing.pointer = {static_cast<float>(event.x), static_cast<float>(event.y)};
            if (!app.inGame)
                (void)handleTitleInput(app, event);
            else if (!app.interfaceEditorOpen && !app.particleEditor.open)
                startItemDragIfMoved(app.routing.drag, itemActionContext(app), app.routing.pointer.x,
                                     app.routing.pointer.y);
            return;
        case KivaInputKind::MouseButtonPressed:
            if (app.inGame)
                handlePlayfieldPress(app, event);
            else if (!app.particleEditor.open)
                (void)handleTitleInput(app, event);
            return;
        case KivaInputKind::MouseButtonReleased:
            if (!app.inGame) (void)handleTitleInput(app, event);  // ends a field's drag selection
            if (gameNoEditor || !app.inGame) handleItemDrop(app, event);
            return;
        case KivaInputKind::MouseWheel:
            if (app.inGame)
                handlePlayfieldWheel(app, event);
            else
                (void)handleTitleInput(app, event);
            return;
        case KivaInputKind::TextEntered:
            if (!app.inGame) (void)handleTitleInput(app, event);
            return;
        case KivaInputKind::KeyPressed:
            if (app.inGame || app.particleEditor.open) {
                bool once = false;
                const bool taken = handleGameKey(app, event, spells, &once);
                (void)keyTaken(app, event, taken, once);
            } else {
                (void)handleTitleInput(app, event);
            }
            return;
        default:
            return;
    }
}

}  // namespace

void routeWindowEvent(KivaApplication& app, const KivaInputEvent& input) {
    askRedraw(app.redraw);
    // Closing the window and losing the focus go straight to the client: a
    // dialog that takes every event must never keep the window from closing
    // or a button from counting as released.
    if (input.kind == KivaInputKind::Closed || input.kind == KivaInputKind::LostFocus) {
        routeOwnHandlers(app, input);
        return;
    }
    if (heldOpeningKeyEvent(app, input)) return;
    // Only the character that comes right after the taken key is dropped.
    if (input.kind == KivaInputKind::TextEntered && app.routing.dropTypedChar) {
        app.routing.dropTypedChar = false;
        return;
    }
    if (input.kind != KivaInputKind::MouseMoved) app.routing.dropTypedChar = false;
    const sf::Vector2u logical = getLogicalSize();

    if (app.particleEditor.open && runParticleEditorFrame(app.particleEditor, input, logical, app.defaultFont)) return;
    app.uiEditor.gameData = &app.game;
    if (app.interfaceEditorOpen && handleUiEditorEvent(app.uiEditor, input, logical, app.defaultFont, app.window.get()))
        return;

    std::optional<KivaSpellRuntimeContext> spells;  // built once for the event
    if (app.inGame && !editorOpen(app)) {
        beforeGameEvent(app.game, input);
        spells.emplace(buildSpellContext(app));
        const bool taken = routeBeforeInterface(app, input, *spells) || routeInterfaceInGame(app, input, *spells);
        afterGameEvent(app.game, input);
        if (taken) return;
    } else if (app.particleEditor.open && uiPass(app, input, KivaUiEventPass::All)) {
        // The title and character screens show no interface windows, and the
        // runtime takes every Escape, so only an open editor hands it events.
        syncEditStatesWithFocus(app);
        return;
    }
    routeOwnHandlers(app, input, spells ? &*spells : nullptr);
}
