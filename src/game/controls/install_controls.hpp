#pragma once
// Links the controls to the interface: the target scheme's enum button, the
// revision cached surfaces fold into their key, and the registry and prompt
// the auto actions' hotkeys use.

struct KivaGame;
struct KivaUiRuntime;
struct KivaUiGameDrawHooks;

void installControls(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks);
