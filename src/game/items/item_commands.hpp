#pragma once
// The item commands of the dispatcher: what the pressed zone names (a bag
// slot, an equipment slot, a cell of the open container) handed to the item
// actions, the stack split window's buttons, the bag refresh and gold drop.

#include <string>

struct KivaGame;

// Unknown names are handled by doing nothing.
bool runItemCommandOf(KivaGame& game, const std::string& command);
bool runContainerCommandOf(KivaGame& game, const std::string& command);
