#pragma once
// The commands of the controls window: the target scheme, combat mode and
// the key-capture prompt of the bindings table; and the table press and clash
// texts the spellbook's capture prompt shares.

#include "game/core/hotkey_conflict.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct KivaGame;
struct KivaControlBindings;
struct KivaUiCommandSource;
struct KivaUiRuntime;

// Registers the controls window's commands.
void registerControlCommands(KivaGame& game);
bool runControlCommand(KivaGame& game, const std::string& command);

// Classic, default, custom, then classic again.
void cycleTargetScheme(KivaControlBindings& controls);
std::string bindingCellCaption(const KivaControlBindings& controls, const std::string& row, const std::string& column);

// The pressed table zone that sent the command; null for any other sender.
const KivaUiCommandSource* tableCommandSource(const KivaUiRuntime& runtime);
// The key of the pressed table's scroll and selection state.
std::string tableListKey(const KivaUiCommandSource& source);
// A capture prompt's clash texts from a clash search.
std::function<std::vector<std::string>(std::string_view)> hotkeyConflictTexts(
    std::function<std::vector<KivaSpellHotkeyConflict>(std::string_view)> conflicts);
