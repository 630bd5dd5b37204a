#pragma once
// The handlers the command dispatcher hands its commands to, grouped by the
// feature that carries them out. Each returns the dispatcher's result: true
// when handled (also when it could do nothing), false when it needed the
// session and had none or its request failed where its feature says so.

#include <string>

struct KivaGame;

bool runAdminCommand(KivaGame& game, const std::string& command);
bool runFriendsCommand(KivaGame& game, const std::string& command);
bool runTradeCommand(KivaGame& game, const std::string& command);
bool runItemCommand(KivaGame& game, const std::string& command);
bool runContainerCommand(KivaGame& game, const std::string& command);
bool runDepotTab(KivaGame& game, int tab);
bool runShopCommand(KivaGame& game, const std::string& command);
bool runForgeCommand(KivaGame& game, const std::string& command);
bool runStatsCommand(KivaGame& game, const std::string& command);
bool runAutolootCommand(KivaGame& game, const std::string& command);
bool runControlCommand(KivaGame& game, const std::string& command);
bool runSpellCommand(KivaGame& game, const std::string& command);
bool runQuickInventoryCommand(KivaGame& game, const std::string& command);
// The team commands; each needs the session (the dispatcher checks it).
bool createTeam(KivaGame& game);
bool leaveTeam(KivaGame& game);
bool inviteToTeam(KivaGame& game);
// Brings a dead character back (RS), then refreshes the bag and the stats.
bool restorePlayer(KivaGame& game);
// An option toggle ("game:setting:" and the option's name).
void toggleSettingOption(KivaGame& game, const std::string& option);
