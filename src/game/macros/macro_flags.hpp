#pragma once
// The macro player's state as the interface's toggles read it.

#include <string_view>

struct KivaGame;

// One of "Macro.Loop", "Macro.DropMagicTarget", "Macro.IsRecording",
// "Macro.IsPlaying", "Macro.Dirty"; any other key is false.
bool macroStateFlag(const KivaGame& game, std::string_view key);
