#pragma once
// The auto actions' steps at login and when the game is left.

struct KivaApplication;

// After a login: the running flags off, the character's options read.
void enterAutoActionsAfterLogin(KivaApplication& app);
// When the game is left: the options written, the running flags off.
void leaveAutoActions(KivaApplication& app);
