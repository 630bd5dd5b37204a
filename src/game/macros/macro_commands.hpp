#pragma once
// The macro editor window's side: its "game:macro_" commands, the texts,
// flags and numbers its zones bind to, opening a macro from the list and
// deleting the selected step.

#include "game/macros/macro_state.hpp"

#include <optional>
#include <string>
#include <string_view>

// True for the eleven macro commands (taken), false for any other text.
bool dispatchMacroCommand(KivaMacroEditorState& state, std::string_view command);
std::optional<std::string> macroTextValue(const KivaMacroEditorState& state, std::string_view key);
// "Macro.Loop", "Macro.DropMagicTarget", "Macro.IsRecording",
// "Macro.IsPlaying", "Macro.Dirty"; any other key is false.
bool macroStateFlag(const KivaMacroEditorState& state, std::string_view key);
void toggleMacroLoop(KivaMacroEditorState& state);
void toggleMacroDropMagic(KivaMacroEditorState& state);
void toggleRememberPauses(KivaMacroEditorState& state);

bool isMacroNumberField(std::string_view key);
bool isEditableMacroNumber(const KivaMacroEditorState& state, std::string_view key);
std::optional<int> macroEditableNumber(const KivaMacroEditorState& state, std::string_view key);
bool setMacroEditableNumber(KivaMacroEditorState& state, std::string_view key, int value);

void openMacroFromRowKey(KivaMacroEditorState& state, std::string_view rowKey);
void openMacroByName(KivaMacroEditorState& state, const std::string& name);
void deleteSelectedStep(KivaMacroEditorState& state);
