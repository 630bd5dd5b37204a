#pragma once
// What start-up loads for the game once the settings are read: the default
// hotkeys, the chat macros, the punishment rules, the spell catalog, the
// spell panels and the buff panel with its empty slots.

#include <filesystem>

struct KivaGame;

void loadGameData(KivaGame& game, const std::filesystem::path& dataRoot);
