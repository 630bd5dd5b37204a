#pragma once
// The autoloot switches, the team autoloot and the per-item rarity chooser.

#include <string>

struct KivaGame;
struct KivaUiRuntime;

// One autoloot command; false when it needed the session and had none.
bool runAutolootCommand(KivaGame& game, const std::string& command);

// The rarity choice zone draws its eleven rows.
void installRarityChoice(KivaUiRuntime& runtime);
