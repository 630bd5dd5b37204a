#pragma once
// Finding which bindings already use a key combination.

#include "game/core/hotkey_conflict.hpp"

#include <string>
#include <string_view>
#include <vector>

struct KivaControlBindings;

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
