#include "game/commands/command_handlers.hpp"

// Minimal until the admin tools are built.
bool runAdminCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the friends list is built.
bool runFriendsCommand(KivaGame&, const std::string&) { return true; }
// Minimal until trade is built.
bool runTradeCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the item commands are built.
bool runItemCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the other containers are built.
bool runContainerCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the other containers are built.
bool runDepotTab(KivaGame&, int) { return true; }
// Minimal until dialogues and shops are built.
bool runShopCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the forge is built.
bool runForgeCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the stats window is built.
bool runStatsCommand(KivaGame&, const std::string&) { return true; }
// Minimal until autoloot is built.
bool runAutolootCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the controls window is built.
bool runControlCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the spell panels are built.
bool runSpellCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the quick inventory is built.
bool runQuickInventoryCommand(KivaGame&, const std::string&) { return true; }
// Minimal until teams are built.
bool runTeamCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the character's restoring is built.
bool restorePlayer(KivaGame&) { return true; }
// Minimal until the settings window's options are built.
void toggleSettingOption(KivaGame&, const std::string&) {}
