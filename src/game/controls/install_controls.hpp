#pragma once
// The controls' one installer: the controls window's commands, its hotkey
// and gesture tables, the target scheme's enum button, the revision cached
// surfaces fold into their key, and the prompt the auto actions' hotkeys are
// captured with.

struct KivaGame;
struct KivaUiRuntime;
struct KivaUiGameDrawHooks;

void installControls(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks);
