#pragma once
// The macro player's links into the running client, and the auto actions'
// steps at login and when the game is left.

#include "game/core/control_action_registry.hpp"
#include "game/macros/macro_state.hpp"

struct KivaApplication;

KivaMacroHost makeMacroHost(KivaApplication& app);
// The HP of the current magic target in percent, the player's own when
// there is none or the player is it; -1 for a target out of sight.
int targetHpPercent(const KivaApplication& app);
// After a login: the running flags off, the character's options read.
void enterAutoActionsAfterLogin(KivaApplication& app);
// When the game is left: the options written, the running flags off.
void leaveAutoActions(KivaApplication& app);
// A bound key's action that no macro step can hold (sitting, the combat
// and attack modes, the target scheme): the recorder says so while it waits.
void reportUnrecordableKeyAction(KivaApplication& app, KivaControlAction action);
