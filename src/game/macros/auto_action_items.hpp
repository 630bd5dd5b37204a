#pragma once
// The item ids the automatic fishing and mining show, read from the system
// settings file.

#include <filesystem>

struct KivaGame;

void loadAutoActionItemIds(KivaGame& game, const std::filesystem::path& systemSettingsFile);
