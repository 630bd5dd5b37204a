#pragma once
// Reasons the game stops a running macro.

void stopMacroOnDeath();
void stopMacroOnPlayerMove();
void stopMacroOnMapChange();
