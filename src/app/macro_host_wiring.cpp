/*
 * Passes the data root and the signed-in character's name to the game, so the name must still be
 * set on leaving.
 */
#include "app/macro_host_wiring.hpp"

#include "app/application.hpp"
#include "game/macros/install_macros.hpp"

void enterAutoActionsAfterLogin(KivaApplication& app) {
    enterAutoActionsAfterLogin(app.game, app.dataRoot, app.signIn.characterName);
}

void leaveAutoActions(KivaApplication& app) { leaveAutoActions(app.game, app.dataRoot, app.signIn.characterName); }
