#pragma once
// The macros' command rows: the macro player's commands, offered ahead of
// the dead-player gate, and the auto actions' commands, offered after the
// chain's head.

struct KivaGame;

void registerMacroCommands(KivaGame& game);
