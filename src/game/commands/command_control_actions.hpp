#pragma once
// The control actions whose work is one of the dispatcher's commands: the
// attack modes, the next target scheme and the six display toggles.

struct KivaGame;
struct KivaUiRuntime;

void registerCommandControlActions(KivaGame& game, KivaUiRuntime& runtime);
