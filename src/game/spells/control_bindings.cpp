#include "game/spells/control_bindings.hpp"

// Minimal until control bindings are built.
bool applyControlsSetting(std::string_view, std::string_view) { return false; }

// Minimal until control bindings are built.
void writeControlsSettings(std::map<std::string, std::string>&) {}

// Minimal until control bindings are built.
void registerDefaultHotkeyBindings() {}

// Minimal until control bindings are built: nothing changes a binding yet.
void setControlsSettingsWriter(std::function<void()>) {}
