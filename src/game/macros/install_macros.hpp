#pragma once
// The macros' slots: their command rows, the recorder and toggles other
// features reach, the macro list and macro step tables, the auto actions'
// on/off listener and their item ids that the settings reader hands over.

struct KivaGame;
struct KivaUiRuntime;

void installMacros(KivaGame& game, KivaUiRuntime& runtime);
// The auto actions' on/off listener: the auto-action HUD windows show while
// any mode runs.
void installAutoActionListener(KivaGame& game, KivaUiRuntime& runtime);
