#pragma once
// The macro player's links into the running client: the player, the spells,
// the items and the map through the game's links, and the windows and the
// two macro tables through the runtime.

#include "game/macros/macro_state.hpp"

#include <filesystem>

struct KivaGame;
struct KivaUiRuntime;

// The macro files live under `dataRoot`, which outlives the host.
KivaMacroHost makeMacroHost(KivaGame& game, KivaUiRuntime& runtime, const std::filesystem::path& dataRoot);
// Back to the account screen once an open macro's unsaved changes are
// settled: the unsaved-changes dialog asks first.
void leaveToAccountScreen(KivaGame& game);
// The HP of the current magic target in percent, the player's own when
// there is none or the player is it; -1 for a target out of sight.
int magicTargetHpPercent(const KivaGame& game);
