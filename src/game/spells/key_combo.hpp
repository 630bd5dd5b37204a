#pragma once
// Key combination texts ("Alt+N", "Ctrl+Shift+F5", "Q"): names of keys,
// parsing and matching against a key press.

#include <string>
#include <string_view>

struct KivaInputEvent;

// The name of a bindable key code; empty for any other code.
std::string keyCodeName(int code);
// The code of a key name; -1 for a name no key has.
int keyNameToCode(std::string_view name);
bool parseKeyCombo(std::string_view text, bool& ctrl, bool& alt, bool& shift, int& key);
// Same key and exactly the same Ctrl, Alt and Shift; the empty text never matches.
bool comboMatchesKeyPress(std::string_view text, const KivaInputEvent& key);
// Combinations a focused chat input line takes for itself.
bool isChatKeyCombo(std::string_view text);
