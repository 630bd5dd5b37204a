#pragma once
// The search behind the hotkey prompt's clash list: every place other than
// the slot being edited that already uses a key combination.

#include "game/core/hotkey_conflict.hpp"

#include <string>
#include <string_view>
#include <vector>

struct KivaSpellHudRuntime;
struct KivaSpellRuntimeContext;

// What the combination is being given to.
enum class KivaSpellSlotKind : int { panelCell = 0, floatIcon = 1, windowZone = 2, none = 4 };

struct KivaSpellConflictQuery {
    std::string combination;
    const KivaSpellRuntimeContext* context = nullptr;
    KivaSpellSlotKind slotKind = KivaSpellSlotKind::none;
    int slotIndex = -1;
    bool skipOwnSlot = false;
    std::string windowName;
    std::string zoneName;
    std::string ownerKey;  // "controls.<action>", "controls.win.<window>", "auto.fish.plain"...; empty for a spell
    std::string words;
};

// Panel cells, float icons, spellbook, window zones, controls and auto
// actions, windows, in that order. The runtime gives the edited cell's panel.
std::vector<KivaSpellHotkeyConflict> findSpellHotkeyConflicts(const KivaSpellHudRuntime& runtime,
                                                              const KivaSpellConflictQuery& query);

// The clash finder of a panel cell's or float icon's own prompt, which
// leaves that slot out.
std::vector<KivaSpellHotkeyConflict> findSpellSlotConflicts(const KivaSpellHudRuntime& runtime,
                                                            const KivaSpellRuntimeContext& context,
                                                            KivaSpellSlotKind slotKind, int slotIndex,
                                                            std::string_view words, std::string_view combination);
