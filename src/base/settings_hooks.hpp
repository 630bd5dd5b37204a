#pragma once
// Reading and writing the settings hands some keys to subsystems that sit
// above base (the sound bank, the control bindings, the auto actions and
// the admin tools). They are reached through functions the application
// registers at start-up; until then each hook behaves as "not mine".

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

inline constexpr int kSettingsSoundOptionCount = 13;

struct KivaSettingsHooks {
    // Sound bank: index of an option name (13 for none), written name, flag.
    std::function<int(std::string_view name)> soundOptionIndex;
    std::function<std::string(int index)> soundOptionName;
    std::function<bool(int index)> isSoundEnabled;
    std::function<void(int index, bool on)> setSoundEnabled;
    // Control bindings: take one user-file key; add their keys for saving.
    std::function<bool(std::string_view key, std::string_view valueText)> applyControlsSetting;
    std::function<void(std::map<std::string, std::string>& values)> writeControlsSettings;
    std::function<void()> registerDefaultHotkeyBindings;
    // Auto actions read their item ids from the system file themselves.
    std::function<void(const std::filesystem::path& systemFile)> loadAutoActionItemIds;
    // Admin tools: copy the admin settings into the admin context.
    std::function<void()> refreshAdminContext;
    // Forge: copy its filters from the settings once they are read.
    std::function<void()> loadForgeFilter;
    // Admin tools: a setter changed one admin setting (key, new value).
    std::function<void(std::string_view key, int value)> writeAdminContext;
};

void setSettingsHooks(KivaSettingsHooks hooks);
const KivaSettingsHooks& settingsHooks();

// Convenience wrappers that tolerate an unset hook.
int settingsSoundOptionIndex(std::string_view name);
