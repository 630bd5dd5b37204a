#pragma once
// The "Assign hotkey" prompt's records and its open and close operations.
// Its drawing, event handling and refresh belong to the hotkey capture of
// the spells and controls; that code sets each prompt's refresh at start-up.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct KivaModalPromptRequest {
    int kind = 0;
    int slot = -1;
    int panel = -1;
    std::string extraText1;
    std::string extraText2;
    std::string initialText;
    std::string subjectId;
    std::function<std::vector<std::string>(std::string_view)> conflictsFor;
    std::string ownId;
    std::string actionId;
    std::string group;
    int pointerMode = 0;
};

struct KivaModalPrompt {
    bool open = false;
    // Run after every change of the input; empty: the built-in refresh.
    std::function<void(KivaModalPrompt&)> refresh;
    // Ctrl, Alt and Shift held now (pointer combinations); empty: the keyboard.
    std::function<void(bool& ctrl, bool& alt, bool& shift)> heldModifiers;
    KivaModalPromptRequest request;
    std::string input;
    std::vector<std::string> conflicts;
    bool okEnabled = false;
    bool clearEnabled = false;
    bool accepted = false;
    bool cleared = false;
};

void openModalPrompt(KivaModalPrompt& prompt, const KivaModalPromptRequest& request);
void closeModalPrompt(KivaModalPrompt& prompt);

// The refresh run after every change of the input (reserved keys, keys that
// chat uses, other bindings' combinations). An empty function restores the
// built-in refresh, which knows none of those and only fills `clearEnabled`,
// `okEnabled` and `conflicts`.
void setModalPromptRefresh(KivaModalPrompt& prompt, std::function<void(KivaModalPrompt&)> refresh);
void refreshModalPrompt(KivaModalPrompt& prompt);
