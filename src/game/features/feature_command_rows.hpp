#pragma once
// The features' command rows: the admin tools, the friends list, trade, the
// forge, the stats window, the team, autoloot and the dialogues and shops.

struct KivaGame;

void registerFeatureCommands(KivaGame& game);
