#pragma once
// Keys in game that nothing before took: spell and chat macro hotkeys, the
// control actions of the keyboard bindings, the value-edit mode, Escape on
// the combat-quit window and the settings window's own keys.

#include <string_view>

struct KivaInputEvent;
struct KivaApplication;

void handleGameKey(KivaApplication& app, const KivaInputEvent& key);
// Escape that ends the value edit or cancels the combat quit; true when it
// did. The routing asks it before the interface, which takes every Escape.
bool escapeEndsGameState(KivaApplication& app, const KivaInputEvent& key);
// One control action by name (sit, attack_0, equip, ...), as a bound key
// runs it; any other name looks the key up among the window hotkeys. False
// when that found no window.
bool runControlAction(KivaApplication& app, std::string_view action, const KivaInputEvent& key);
