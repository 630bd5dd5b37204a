#pragma once
// Settings keys of the control bindings: display flags, targeting scheme and
// the hotkey./target. entries of the user settings file.

#include <functional>
#include <map>
#include <string>
#include <string_view>

bool applyControlsSetting(std::string_view key, std::string_view valueText);
void writeControlsSettings(std::map<std::string, std::string>& values);
void registerDefaultHotkeyBindings();
void setControlsSettingsWriter(std::function<void()> writer);
