#pragma once
// Key combination texts ("Alt+N", "Ctrl+Shift+F5", "Q"): names of keys,
// parsing and matching against a key press.

#include <string>
#include <string_view>

struct KivaModalPromptRequest;

struct KivaInputEvent;

// The name of a bindable key code; empty for any other code.
std::string keyCodeName(int code);
// The code of a key name; -1 for a name no key has.
int keyNameToCode(std::string_view name);
bool parseKeyCombo(std::string_view text, bool& ctrl, bool& alt, bool& shift, int& key);
// Same key and exactly the same Ctrl, Alt and Shift; the empty text never matches.
bool keyEventMatchesCombo(std::string_view text, const KivaInputEvent& key);
// Combinations a focused chat input line takes for itself.
bool isChatKeyCombo(std::string_view text);
// Ctrl, Alt, Shift, the system keys and the menu key: keys that alone make
// no combination and do not end the pointer following.
bool isModifierKey(int code);
// The combination a key press makes, "[Ctrl+][Alt+][Shift+]Name"; empty for
// a modifier alone or a key without a name.
std::string keyPressToComboText(const KivaInputEvent& key);
// Shift with F1-F12 (the chat macros) and Esc, Enter, Tab alone.
bool isReservedKeyCombo(std::string_view text);
// 0..11 for F1..F12 without modifiers; -1 otherwise.
int functionKeyIndexOfCombo(std::string_view text);
// Chat keys, except for a controls table's combat column: in combat mode
// those keys do not go to the chat input.
bool isChatKeyForPrompt(const KivaModalPromptRequest& request, std::string_view text);

struct KivaMouseCombo {
    int button = 0;  // 0 none, 1 LMB, 2 RMB, 3 MMB, 4 WheelUp, 5 WheelDown
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};
KivaMouseCombo parseMouseCombo(std::string_view text);
// The combination as a player reads it: the mouse words and the arrow and
// space keys in the interface language, the other keys as stored.
std::string comboDisplayText(std::string_view text);
std::string pointerButtonLabel(std::string_view word);
