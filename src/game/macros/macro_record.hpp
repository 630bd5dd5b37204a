#pragma once
// One game action as the macro recorder keeps it.

#include <string>

struct KivaGame;

struct KivaMacroStep {
    int op = 0;  // 1 use_item, 2 arm_tool, 4 open_ground, 5 drop_item, 6 pickup, 9 equip, 10 unequip
    int slot = -1;
    int std = 0;  // catalog index
    std::string item;
    int x = 0;
    int y = 0;
};

// Keeps the step while a macro is being recorded; ignored otherwise.
void macroRecordStep(KivaGame& game, const KivaMacroStep& step);
