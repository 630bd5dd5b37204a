#pragma once
// The magic target and the name shown for the current target. The attack
// target lives with the world view, which the server's replies update.

#include <string>

struct KivaTargetState {
    int magicTargetId = -1;  // -1 none
    std::string shownName;   // only for another player
};
