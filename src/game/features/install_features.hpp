#pragma once
// The features' slots and rows: their command rows, the trade showcase
// table and the trade windows' items, the forge and trade window-type rows
// (their part resets once the window closed), the stats window's presses,
// the team panel, the friends hooks, the forge filter writer, the admin
// context and forge filters that the settings reader refreshes, the team and
// friends event codes and the administrator's and friends' slash commands.

#include <filesystem>

struct KivaGame;
struct KivaUiGameDrawHooks;
struct KivaUiRuntime;

// A changed forge filter is saved into the settings file under the root.
void installFeatures(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks,
                     const std::filesystem::path& settingsRoot);
// The forge window's filters as the settings hold them; the settings reader
// calls it once they are read.
void loadForgeFilter(KivaGame& game);
// Fills the links the folders below call the features through (part of
// installFeatures).
void linkFeatures(KivaGame& game);
// A changed forge filter goes back into the settings file under the root.
void installForgeFilterWriter(KivaGame& game, const std::filesystem::path& settingsRoot);
// The stats window's drawer, the digest of its stats zone and the perk slot
// count the stats reply reads.
void installStatsWindow(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks);
// The friends context menu's action and the chat's friends requests.
void installFriendsHooks(KivaGame& game, KivaUiRuntime& runtime);
// What start-up loads for the game once the settings are read: the default
// hotkeys, the chat macros, the punishment rules, the spell catalog, the
// spell panels and the buff panel with its empty slots.
void loadGameData(KivaGame& game, const std::filesystem::path& dataRoot);
