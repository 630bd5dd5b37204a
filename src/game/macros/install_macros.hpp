#pragma once
// The macros' slots: the macro list and macro step tables, and the auto
// actions' item ids that the settings reader hands over.

struct KivaGame;
struct KivaUiRuntime;

void installMacros(KivaGame& game, KivaUiRuntime& runtime);
