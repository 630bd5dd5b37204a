#pragma once
// Links the controls to the interface: the target scheme's enum button and
// the revision cached surfaces fold into their key.

struct KivaGame;
struct KivaUiRuntime;
struct KivaUiGameDrawHooks;

void installControls(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks);
