#include "app/macro_host_wiring.hpp"

#include "app/application.hpp"
#include "game/macros/auto_action_commands.hpp"
#include "game/macros/auto_action_file.hpp"

void enterAutoActionsAfterLogin(KivaApplication& app) {
    resetAutoActionState(app.game.autoActions);
    if (!app.signIn.characterName.empty()) (void)readAutoActionFile(app.game, app.dataRoot, app.signIn.characterName);
}

void leaveAutoActions(KivaApplication& app) {
    if (!app.signIn.characterName.empty()) (void)writeAutoActionFile(app.game, app.dataRoot, app.signIn.characterName);
    resetAutoActionState(app.game.autoActions);
}
