#pragma once
// The options of the settings window ("game:setting:" and an option name).

#include <string_view>

struct KivaGame;

// Flips the named option and does what follows from it; an unknown name
// does nothing.
void toggleSettingOption(KivaGame& game, std::string_view option);
