/*
 * Lends the application to the game's key handling as one bundle of pointers and callbacks.
 * gameKeyEnv builds the bundle, the two install functions pass it on to fill the control and key
 * rows, and handleGameKey runs a single key through those rows. The application stays the owner of
 * everything lent.
 */
#include "app/game_keys.hpp"

#include "app/application.hpp"
#include "app/routing_support.hpp"
#include "app/sign_in.hpp"
#include "app/window_modes.hpp"
#include "app/world_replies.hpp"
#include "base/settings.hpp"
#include "app/zone_edit_wiring.hpp"
#include "game/commands/game_screen.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/layout_zone_input.hpp"

namespace {

void toggleFullscreen(KivaApplication& app) {
    // Without a window there is nothing to switch, so the key does nothing.
    if (!app.window) return;
    (void)toggleBorderlessWindow(*app.window, app.runtime, app.windowModes, getWindowMode() == 0,
                                 app.inGame && !editorOpen(app), &app.transients);
}

}  // namespace

// What the game's key rows and control actions reach in the application.
KivaGameKeyEnv gameKeyEnv(KivaApplication& app) {
    // The bundle holds raw pointers into `app` and lambdas that capture it by reference, so no
    // copy of it may outlive the application.
    KivaGameKeyEnv env;
    env.runtime = &app.runtime;
    env.walk = &app.world.walk;
    env.combatModeLatch = &app.routing.combatModeLatch;
    env.mouseFollowLatch = &app.routing.mouseFollowLatch;
    env.mouseFollow = &app.routing.mouseFollow;
    env.holdWalk = &app.routing.holdWalk;
    env.connectedSession = [&app] { return connectedSession(app); };
    env.connectionInterrupted = [&app] { return isConnectionInterrupted(app); };
    env.zoneTextEdited = [&app] { return zoneTextEdited(app); };
    env.valueChoiceOpen = [&app] { return enumPopupOpen(app); };
    env.combatQuitAsked = [&app] { return app.connection.combatQuitOpen; };
    env.cancelCombatQuit = [&app] { cancelCombatQuit(app); };
    env.syncEditStates = [&app] { syncEditStatesWithFocus(app); };
    env.toggleFullscreen = [&app] { toggleFullscreen(app); };
    env.pushNotice = [&app](const std::string& text) { pushAppNotice(app, text); };
    env.dispatchCommand = [&app](const std::string& command) { return dispatchCommand(app, command); };
    env.stepOrTurn = [&app](int direction, int dx, int dy, bool turnOnly) {
        stepOrTurn(app, direction, dx, dy, turnOnly);
    };
    env.layoutPanelKey = [&app](const KivaInputEvent& key) {
        // Read when the key arrives, not when the bundle is built, so rows installed long ago
        // still see the current pointer position.
        const sf::Vector2f pointer = app.routing.pointer;
        return handleInterfaceLayoutPanelEvent(app.runtime, key, pointer.x, pointer.y);
    };
    env.valueListKey = [&app](const KivaInputEvent& key) {
        return handleEnumListKeys(key, buildPopupInputContext(app, app.routing.pointer));
    };
    return env;
}

void installAppControlActions(KivaApplication& app) { installAppControlRows(app.game, gameKeyEnv(app)); }

void installAppKeyConsumers(KivaApplication& app) { installAppKeyRows(app.game, gameKeyEnv(app)); }

bool handleGameKey(KivaApplication& app, const KivaInputEvent& key, KivaSpellRuntimeContext* spells, bool* actsOnce) {
    // A spell context the routing already built is reused; otherwise one is built here and lives
    // only for this call, so no row may keep a reference to it.
    if (spells) return runGameKey(app.game, key, *spells, app.defaultFont, editorOpen(app), actsOnce);
    KivaSpellRuntimeContext own = buildSpellContext(app);
    return runGameKey(app.game, key, own, app.defaultFont, editorOpen(app), actsOnce);
}
