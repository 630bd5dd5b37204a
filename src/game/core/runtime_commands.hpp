#pragma once
// A command run the way a clicked zone runs it: through the runtime's
// command entry, which start-up points at the game's dispatcher, so that
// whoever listens there sees it.

#include <string>

struct KivaUiRuntime;

// False when the runtime has no command entry or it refused the command.
bool runRuntimeCommand(KivaUiRuntime& runtime, const std::string& command);
