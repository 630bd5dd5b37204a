#pragma once
// The keyboard bindings of the game screen: 30 named actions and eight step
// directions with their default keys, the user's bindings (hotkey. entries
// of the user settings file), the resolution of a key press into a step or
// an action, and window hotkeys.

#include "game/core/control_action_registry.hpp"
#include "game/controls/control_settings.hpp"
#include "widgets/modal_prompt.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct KivaInputEvent;
struct KivaUiWindowDefinition;

struct KivaKeyboardAction {
    std::string_view id;
    std::string_view defaultKey;
    std::string_view defaultCombatKey;
    KivaControlAction action = KivaControlAction::none;
};

struct KivaStepAction {
    std::string_view id;
    std::string_view defaultKey;
    std::int32_t direction = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
};

// What a key press resolved to: a step (direction and delta) or an action,
// by name and by id.
struct KivaKeyBindingHit {
    bool stepMatched = false;
    bool withCtrl = false;  // a step key pressed with Ctrl only: turn, do not step
    std::int32_t direction = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::string actionId;
    KivaControlAction action = KivaControlAction::none;
};

// One keyboard binding as the clash search knows it: "controls." and a
// binding key, or an auto-action hotkey ("auto.fish.plain" ...). The auto
// actions' hotkeys are the macros' state, ranked above the controls: the
// controls table reads their combination here and sets it through assign,
// which the macros fill.
struct KivaHotkeyBinding {
    std::string ownerKey;
    std::string label;
    std::string combo;
    std::function<void(const std::string& combo)> assign;
};

// The keyboard bindings of the controls and the auto actions, and the
// owners told when another binding took their combination.
struct KivaHotkeyBindingRegistry {
    std::vector<KivaHotkeyBinding> records;
    std::vector<std::function<void(const std::string& ownerKey)>> listeners;
    bool controlsListening = false;
};

// The user's bindings by action or step id (".combat" for the combat key,
// "win." and a system name for a window), the mouse gestures by gesture key,
// the profile's window definitions read for window hotkeys (may be null),
// combat mode, the target scheme, the revision that tells cached surfaces a
// binding changed and the callback that saves the settings.
struct KivaControlBindings {
    std::unordered_map<std::string, std::string> hotkeys;
    std::unordered_map<std::string, std::string> gestures;
    const std::vector<KivaUiWindowDefinition>* windowDefinitions = nullptr;
    std::function<void()> bindingsChanged;
    std::uint64_t revision = 1;
    int targetScheme = 1;
    bool combatMode = false;
    bool loading = false;  // while set the settings are being read: no saving
    // Window bindings were read past the cap before the windows were known.
    bool windowBindingsUnchecked = false;
    int profession = -1;  // 0 warrior, 1 mage, 2 archer, 3 blacksmith; others: shared gestures
    KivaHotkeyBindingRegistry registry;
    KivaModalPrompt prompt;  // the "Assign hotkey" prompt of the controls and spells
    // Settings keys a reset erased; the next save drops their lines, which
    // the saver would otherwise keep.
    std::vector<std::string> droppedSettingKeys;
};

const std::vector<KivaKeyboardAction>& keyboardActions();
const std::vector<KivaStepAction>& stepActions();
// The combination bound to an action or step now (the user's entry, else the default).
std::string currentHotkeyCombo(const KivaControlBindings& controls, std::string_view id, bool combat);
KivaKeyBindingHit resolveKeyBinding(const KivaControlBindings& controls, const KivaInputEvent& key);
// The system name of the window whose hotkey the key is; empty when none.
std::string windowForHotkey(const KivaControlBindings& controls, const KivaInputEvent& key);
// The definitions of the current profile, read for window hotkeys; may be null.
void setControlsWindowDefinitions(KivaControlBindings& controls,
                                  const std::vector<KivaUiWindowDefinition>* definitions);
void resetControlsToDefaults(KivaControlBindings& controls);

bool applyControlsSetting(KivaControlBindings& controls, std::string_view key, std::string_view valueText);
void writeControlsSettings(const KivaControlBindings& controls, std::map<std::string, std::string>& values);
void registerDefaultHotkeyBindings(KivaControlBindings& controls);
// Replaces the callback run when a binding or a controls setting changed.
void setBindingsChangedCallback(KivaControlBindings& controls, std::function<void()> callback);
