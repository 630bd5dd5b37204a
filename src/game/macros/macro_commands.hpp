#pragma once
// The macro commands ("game:macro_save", "game:macro_run", ...) as the game
// command dispatcher offers them first, before its dead-player gate.

#include <string_view>

struct KivaGame;

// True when the command is one of the macro player's and was taken.
bool dispatchMacroCommand(KivaGame& game, std::string_view command);
