/*
 * Helpers that choose the session or dispatcher to use, tell where the pointer is, and fill the
 * contexts handed to the spell, popup and hit-test code. The contexts point into the application
 * object instead of owning anything, so they must not outlive it. Most are built anew for each
 * call; the popup input context is the application's own pending choice, refreshed in place.
 */
#include "app/routing_support.hpp"

#include "app/application.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/settings_files.hpp"
#include "app/sign_in.hpp"
#include "game/commands/game_screen.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/transient_popups.hpp"
#include "ui/runtime/zone_popups.hpp"

#include <SFML/Window/Mouse.hpp>

KivaGameSession* connectedSession(KivaApplication& app) {
    // The session stays owned by the connection. One that exists while the connection is down is
    // hidden, so callers need a single null test.
    return isConnected(app.connection) ? app.connection.session.get() : nullptr;
}

KivaSpellRuntimeContext buildSpellContext(KivaApplication& app) {
    KivaSpellRuntimeContext context;
    context.session = connectedSession(app);
    context.runtime = &app.runtime;
    context.dataRoot = app.dataRoot;
    context.logicalSize = getLogicalSize();
    context.pushNotice = [&app](const std::string& text) { pushAppNotice(app, text); };
    context.itemCatalog = app.itemCatalog.get();
    context.playerItems = &app.playerItems;
    context.chat = &app.game.chat;
    // Comes last, so the game interface completes a context whose fields above are already set.
    completeSpellContext(app.game, context);
    return context;
}

bool dispatchCommand(KivaApplication& app, const std::string& command) {
    // An installed dispatcher has the final say: when it returns false, the game's own one is not
    // tried.
    if (app.runtime.commandDispatcher) return app.runtime.commandDispatcher(command);
    return dispatchGameCommand(app.game, command);
}

bool isPointerEvent(const KivaInputEvent& event) {
    return event.kind == KivaInputKind::MouseMoved || event.kind == KivaInputKind::MouseButtonPressed ||
           event.kind == KivaInputKind::MouseButtonReleased || event.kind == KivaInputKind::MouseWheel;
}

sf::Vector2f routingPointer(const KivaApplication& app, const KivaInputEvent& event) {
    if (isPointerEvent(event)) return {static_cast<float>(event.x), static_cast<float>(event.y)};
    // The stored pointer starts at (-1, -1), so a key event before any noted pointer yields a
    // point outside the screen.
    return app.routing.pointer;
}

bool editorOpen(const KivaApplication& app) { return app.interfaceEditorOpen || app.particleEditor.open; }

bool zoneTextEdited(const KivaApplication& app) { return isZoneTextEditing(app.zoneTextEdit); }

const sf::Font* zoneTextEditFont(const KivaApplication& app) {
    // A zone of the right name but with no font id does not end the search. An unknown window or
    // zone ends at the default font.
    if (const KivaUiWindowDefinition* window = findWindowDefinition(app.runtime, app.zoneTextEdit.windowName))
        for (const KivaUiZoneDefinition& zone : window->zones)
            if (zone.system_name == app.zoneTextEdit.zoneName && !zone.font_id.empty())
                return fontByNameStr(app.fonts, zone.font_id);
    return app.defaultFont;
}

KivaUiPendingValueChoice& buildPopupInputContext(KivaApplication& app, sf::Vector2f pointer) {
    // A reference, not a copy: the links and per-event values are overwritten, and whatever else
    // is pending in the choice survives the call.
    KivaUiPendingValueChoice& choice = app.valueChoice;
    const sf::Vector2u logical = getLogicalSize();
    choice.list = &app.enumDropdown;
    choice.picker = &app.refPicker;
    choice.playerGold = app.world.walk.gold;
    choice.editableOwners = &app.runtime.editableOwners;
    choice.buttonEnumOwners = &app.runtime.buttonEnumOwners;
    choice.itemTextures = app.textureStore.get();
    choice.settingsRoot = settingsRoot();
    choice.font = app.defaultFont;
    choice.pointerX = pointer.x;
    choice.pointerY = pointer.y;
    choice.screenWidth = logical.x;
    choice.screenHeight = logical.y;
    return choice;
}

bool enumPopupOpen(KivaApplication& app) {
    // Asking has a side effect: the shared choice now holds the last noted pointer, also for a
    // caller that still keeps a reference from an earlier build with an event's own point.
    return isValueChoicePopupOpen(buildPopupInputContext(app, app.routing.pointer));
}

KivaUiPointerEnv gamePointerEnv(KivaApplication& app) {
    KivaUiPointerEnv env;
    env.transients = &app.transients;
    fillGamePointerEnv(app.game, env);
    return env;
}

void prepareReferencePicker(KivaApplication& app) {
    const sf::Vector2u logical = getLogicalSize();
    if (app.refPickerSource) app.refPickerSource->setSize(static_cast<float>(logical.x), static_cast<float>(logical.y));
}

void refreshGamePopups(KivaApplication& app) {
    KivaUiTransientStore store;
    store.sources = app.transientStore.sources;
    // The wrapper can be called even when the application has no extra provider; it then adds
    // nothing.
    store.extraProvider = [&app](KivaUiTransientList& list, float width, float height) {
        if (app.transientStore.extraProvider) app.transientStore.extraProvider(list, width, height);
    };
    prepareReferencePicker(app);
    const sf::Vector2u logical = getLogicalSize();
    refreshTransientEntries(&app.transients, &store, static_cast<float>(logical.x), static_cast<float>(logical.y));
}
