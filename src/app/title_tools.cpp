#include "app/title_tools.hpp"

#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "app/sign_in.hpp"
#include "app/title_choices.hpp"
#include "app/window_modes.hpp"
#include "net/local_walk_requests.hpp"
#include "render/camera.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/local_walk_state.hpp"

#include <algorithm>

namespace {

// The player stands still on its server tile, the camera on it.
void settleOfflineWorld(KivaApplication& app) {
    app.offlineGame = true;
    KivaGameSession* session = isConnected(app.connection) ? app.connection.session.get() : nullptr;
    resetLocalPlayerToServerTile(app.world.walk, session);
    app.world.walk.moving = false;
    snapLocalPlayerToTile(app.world.walk);
    app.routing.holdWalk = false;
    app.routing.mouseFollow = false;
    resetViewState(app.world.camera, app.world.walk.tileX, app.world.walk.tileY, std::max(1, getVisSizeX()),
                   std::max(1, getVisSizeY()));
}

// An editor stands on the offline world as Play starts it, whatever a
// server showed before, with the offline character's name; the title's
// question stays with the title.
void openEditorWorld(KivaApplication& app) {
    app.signIn.characterName = kOfflineCharacterName;
    app.signIn.layoutResetConfirmOpen = false;
    app.inGame = true;
    startOfflineWorld(app);
    settleOfflineWorld(app);
}

// Leaving an editor: back to the title screen, the profile applied again
// with the logical screen sized from the client area; left because the
// window was closed, the client ends as it does from the title screen.
void leaveEditor(KivaApplication& app, bool closeClient) {
    app.inGame = false;
    app.screen = 0;
    app.applyProfile = true;
    app.sizeFromClient = true;
    if (closeClient && app.window) app.window->close();
}

}  // namespace

void enterInterfaceEditorOffline(KivaApplication& app) {
    writeStartupLog("[startup] open interface editor (offline)");
    openEditorWorld(app);
    const sf::Vector2u logical = app.window ? logicalTargetSize(*app.window) : getLogicalSize();
    // The editor works on the profile as its file now is: one changed on the
    // disk while the title was shown is read again, not written over.
    applyInterfaceProfileChoice(app.runtime, logical, app.signIn.profileNotice, &app.transients);
    setScreenSize(app.runtime, logical.x, logical.y);
    initUiEditor(
        app.uiEditor, &app.runtime, app.dataRoot,
        [appPtr = &app] { leaveEditor(*appPtr, appPtr->uiEditor.leaveClosesClient); }, app.itemCatalog.get());
}

void enterParticleEditor(KivaApplication& app) {
    writeStartupLog("[startup] open particle editor");
    openEditorWorld(app);
    openParticleEditor(app.particleEditor, app.dataRoot, [appPtr = &app] {
        appPtr->particleEditor.open = false;
        leaveEditor(*appPtr, appPtr->particleEditor.leaveClosesClient);
    });
}

void applyUiScaleChoice(KivaApplication& app, int index) {
    const int scale = uiScaleChoiceValue(index);
    if (scale == 0) return;
    setUiScale(scale);
    closeListBox(app.signIn.scaleList);
    if (!app.window) return;
    const bool inGameOrEditor = app.inGame || app.particleEditor.open;
    // A failed save is already on the error stream; the scale applies anyway.
    (void)applyUiScaleChange(*app.window, app.runtime, app.windowModes, inGameOrEditor, &app.transients);
}
