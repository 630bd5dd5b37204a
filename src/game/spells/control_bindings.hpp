#pragma once
// The keyboard bindings of the game screen: 30 named actions and eight step
// directions with their default keys, the user's bindings (hotkey. entries
// of the user settings file), the resolution of a key press into a step or
// an action, and window hotkeys.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavri::platform {
struct KivaInputEvent;
}
struct KivaUiWindowDefinition;

struct KivaKeyboardAction {
    std::string_view id;
    std::string_view defaultKey;
    std::string_view defaultCombatKey;
};

struct KivaStepAction {
    std::string_view id;
    std::string_view defaultKey;
    std::int32_t direction = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
};

// What a key press resolved to: a step (direction and delta) or an action id.
struct KivaKeyBindingHit {
    bool stepMatched = false;
    bool withCtrl = false;  // a step key pressed with Ctrl only: turn, do not step
    std::int32_t direction = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::string actionId;
};

const std::vector<KivaKeyboardAction>& keyboardActions();
const std::vector<KivaStepAction>& stepActions();
// The combination bound to an action or step now (the user's entry, else the default).
std::string currentHotkeyCombo(std::string_view id, bool combat);
KivaKeyBindingHit resolveKeyBinding(const tavri::platform::KivaInputEvent& key);
// The system name of the window whose hotkey the key is; empty when none.
std::string windowForHotkey(const tavri::platform::KivaInputEvent& key);
// The definitions of the current profile, read for window hotkeys; may be null.
void setControlsWindowDefinitions(const std::vector<KivaUiWindowDefinition>* definitions);
void resetControlsToDefaults();

bool applyControlsSetting(std::string_view key, std::string_view valueText);
void writeControlsSettings(std::map<std::string, std::string>& values);
void registerDefaultHotkeyBindings();
void setControlsSettingsWriter(std::function<void()> writer);
