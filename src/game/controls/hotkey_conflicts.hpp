#pragma once
// Finding which bindings already use a key combination.

#include "game/core/hotkey_conflict.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KivaControlBindings;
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
// The key names one of the twelve gestures ("walk", "mage.walk").
bool isGestureBindingKey(const KivaControlBindings& controls, std::string_view bindingKey);
// The gesture bindings other than `bindingKey` that use the combination on
// targets the gesture shares.
std::vector<KivaSpellHotkeyConflict> gestureConflicts(const KivaControlBindings& controls, std::string_view combination,
                                                      std::string_view bindingKey);
// The name clash reports use for a controls table cell: "controls." and the
// row, with ".combat" for the combat column; "auto." names for the harvest
// keys; empty for gesture cells.
std::string bindingOwnerKey(std::string_view row, std::string_view column);
