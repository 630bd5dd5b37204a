#pragma once
// Replays one recorded macro step in the current world: checks that it
// still makes sense (reach, the item in the slot, the target), performs it
// through the same operations the interface uses, and reports the outcome.

#include "game/core/macro_step.hpp"

struct KivaGame;

KivaMacroRunResult runMacroStep(KivaGame& game, const KivaMacroStep& step);
// Hit points in percent for the macro player's gates: -1 without a maximum.
int macroHpPercent(int hp, int maxHp);
// Reach of a use_map step with the tool of that catalog index, in cells.
int toolReachCells(const KivaGame& game, int itemIndex);
