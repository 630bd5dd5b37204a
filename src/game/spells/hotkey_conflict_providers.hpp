#pragma once
// The clash lists the hotkey assignment prompts show; each leaves out the
// binding being assigned, so its own combination is no clash.

#include "game/controls/hotkey_conflicts.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct KivaGame;

using KivaHotkeyConflictFn = std::function<std::vector<KivaSpellHotkeyConflict>(std::string_view combination)>;

// For a control binding; `column` is "key" or "combat".
KivaHotkeyConflictFn conflictsExceptKey(KivaGame& game, std::string bindingKey, std::string column);
// For a spellbook entry.
KivaHotkeyConflictFn spellbookConflicts(KivaGame& game, std::string spellKey);
// The clash list of the auto actions' capture prompt for the binding
// `ownerKey`: the auto actions' conflict finder when set, else the registry's.
KivaHotkeyConflictFn autoActionConflictCallback(KivaGame& game, std::string ownerKey);
// The auto actions' conflict finder: every place that holds the combination,
// leaving out the binding `skipKey` names.
std::vector<KivaSpellHotkeyConflict> autoActionConflictsHook(KivaGame& game, std::string_view combination,
                                                             std::string_view skipKey);
