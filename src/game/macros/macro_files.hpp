#pragma once
// Macro steps' operation names and captions, macro files, file names, name
// rules and the disk side of creating, saving, renaming, deleting and
// reverting a macro.

#include "game/macros/macro_state.hpp"

#include <filesystem>
#include <string>
#include <string_view>

inline constexpr int kMacroOpCount = 22;

int parseMacroOp(std::string_view name);
// The file name of an operation; empty outside 1..22.
std::string_view macroOpName(int op);
std::string macroStepCaption(const KivaMacroStep& step);

std::string_view trimMacroText(std::string_view text);
int parseMacroIntOr(std::string_view text, int fallback);

std::string sanitizeMacroFileName(std::string_view name);
std::filesystem::path macroDirPath(const KivaMacroEditorState& state);
std::filesystem::path macroFilePath(const KivaMacroEditorState& state, std::string_view name,
                                    const std::filesystem::path& ownPath);
bool readMacroFile(KivaMacroEditorState& state, const std::filesystem::path& path, KivaMacro& macro);
[[nodiscard]] bool writeMacroFile(const KivaMacro& macro);
// False when walking the folder failed.
bool listMacroFiles(KivaMacroEditorState& state);

bool isValidMacroName(std::string_view name);
std::string foldMacroName(std::string_view name);
bool macroNamesEqual(std::string_view a, std::string_view b);
int findMacroByName(const KivaMacroEditorState& state, std::string_view name);
bool macroNameLess(const KivaMacro& a, const KivaMacro& b);

bool createMacro(KivaMacroEditorState& state, const std::string& name);
bool saveCurrentMacro(KivaMacroEditorState& state);
bool renameCurrentMacro(KivaMacroEditorState& state, const std::string& newName);
void deleteMacroAt(KivaMacroEditorState& state, int index);
bool revertCurrentMacro(KivaMacroEditorState& state);
