#pragma once
// The game command dispatcher: every command the interface or a control
// action asks of the game goes through the command rows the features
// registered, in chain order, behind the dead-player gate.

#include <string>

struct KivaGame;

// Runs one "game:" command or "game:setting:" toggle; true when handled.
bool dispatchGameCommand(KivaGame& game, const std::string& command);
