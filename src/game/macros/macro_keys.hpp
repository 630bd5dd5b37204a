#pragma once
// The macros' and auto actions' control actions: recording, running and
// stopping a macro, and fishing, mining and their stop.

struct KivaGame;
struct KivaUiRuntime;

void registerMacroControlActions(KivaGame& game, KivaUiRuntime& runtime);
