#pragma once
// The features' command rows, one table per feature: the admin tools, the
// friends list, trade, the forge, the stats window, the team, autoloot and
// the dialogues and shops.

struct KivaGame;

void registerFeatureCommands(KivaGame& game);
void registerAdminCommands(KivaGame& game);
void registerFriendsCommands(KivaGame& game);
void registerTradeCommands(KivaGame& game);
void registerTeamCommands(KivaGame& game);
void registerAutolootCommands(KivaGame& game);
void registerForgeStatsAndShopCommands(KivaGame& game);
