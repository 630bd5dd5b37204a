#pragma once
// The search behind the hotkey prompt's clash list (findSpellHotkeyConflicts
// in hotkey_conflicts.hpp): every place other than the slot being edited that
// already uses a key combination.

#include "game/controls/hotkey_conflicts.hpp"

#include <string_view>
#include <vector>

// What a combination is being given to (the query's slotKind).
inline constexpr int kConflictPanelCell = 0;
inline constexpr int kConflictFloatIcon = 1;
inline constexpr int kConflictWindowZone = 2;
inline constexpr int kConflictNone = 4;

// The clash finder of a panel cell's or float icon's own prompt, which
// leaves that slot out.
std::vector<KivaSpellHotkeyConflict> findSpellSlotConflicts(const KivaSpellHudRuntime& runtime,
                                                            const KivaSpellRuntimeContext& context, int slotKind,
                                                            int slotIndex, std::string_view words,
                                                            std::string_view combination);
