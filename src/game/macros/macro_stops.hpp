#pragma once
// Reasons the game stops a running macro.

struct KivaGame;

void stopMacroOnDeath(KivaGame& game);
void stopMacroOnPlayerMove(KivaGame& game);
void stopMacroOnMapChange(KivaGame& game);
