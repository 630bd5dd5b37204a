#pragma once
// The on/off state behind toggle buttons and zone visibility conditions.

#include <string_view>

struct KivaGame;

// True when the named flag is on; unknown keys are off. "opt_" followed by a
// name answers as the name alone.
bool flagVariable(const KivaGame& game, std::string_view key);
