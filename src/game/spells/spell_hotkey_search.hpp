#pragma once
// The search behind the hotkey prompt's clash list: every place other than
// the slot being edited that already uses a key combination.

#include "game/controls/hotkey_conflicts.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KivaSpellHudRuntime;
struct KivaSpellRuntimeContext;

// The arguments of one conflict search.
struct KivaSpellConflictQuery {
    std::string combination;
    const KivaSpellRuntimeContext* context = nullptr;  // the HUD model and the interface runtime
    std::int32_t slotKind = 4;                         // 0 panel cell, 1 float icon, 2 spell_slot zone, 4 none of these
    std::int32_t slotIndex = -1;
    bool skipOwnSlot = false;
    std::string windowName;
    std::string zoneName;
    std::string ownerKey;  // binding being edited; empty for a spell
    std::string words;     // spell being bound; empty for none
};

// Every other place that uses the query's combination, as display texts.
std::vector<KivaSpellHotkeyConflict> findSpellHotkeyConflicts(const KivaSpellHudRuntime& runtime,
                                                              const KivaSpellConflictQuery& query);
// The common search: the binding named by ownerKey, or the spell with these
// words, is the one being edited (either may be empty).
std::vector<KivaSpellHotkeyConflict> collectHotkeyConflicts(const KivaSpellHudRuntime& runtime,
                                                            std::string_view combination,
                                                            const KivaSpellRuntimeContext& context,
                                                            std::string_view ownerKey, std::string_view words);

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
