#include "game/commands/interface_layout_reset.hpp"

// Minimal until the game interface is built.
void resetInterfaceLayout() {}
