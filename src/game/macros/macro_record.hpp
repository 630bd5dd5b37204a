#pragma once
// The macro recorder: the steps the features record while a macro is
// being recorded.

#include "game/core/macro_step.hpp"

struct KivaGame;

// Keeps the step while a macro is being recorded; ignored otherwise.
void macroRecordStep(KivaGame& game, const KivaMacroStep& step);
