#pragma once
// The item ids the automatic fishing and mining show, read from the system
// settings file.

#include <filesystem>

void loadAutoActionItemIds(const std::filesystem::path& systemSettingsFile);
