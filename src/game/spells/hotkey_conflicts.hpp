#pragma once
// Finding which bindings already use a key combination.

#include "game/core/hotkey_conflict.hpp"

#include <string>
#include <string_view>
#include <vector>

struct KivaSpellHudState;
struct KivaSpellRuntimeContext;

// The clashes of `combination` with the spell panel cells, float icons,
// spellbook, window and control hotkeys, leaving out the binding and the
// spell entry named by the skip keys (either may be empty).
std::vector<KivaSpellHotkeyConflict> collectHotkeyConflicts(const KivaSpellHudState& hud, std::string_view combination,
                                                            const KivaSpellRuntimeContext& context,
                                                            std::string_view skipBindingKey,
                                                            std::string_view skipSpellKey);
// The key names one of the twelve gestures.
bool isGestureBindingKey(std::string_view bindingKey);
// The gesture bindings other than `bindingKey` that use the combination.
std::vector<KivaSpellHotkeyConflict> gestureConflicts(std::string_view combination, std::string_view bindingKey);
// The name clash reports use for a control binding: "controls." and the
// action, with ".combat" for the combat column.
std::string bindingOwnerKey(std::string_view action, std::string_view column);
