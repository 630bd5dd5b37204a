#include "game/spells/hotkey_conflicts.hpp"

// Minimal until the spell HUD's hotkey search is built: no clash is known.
std::vector<KivaSpellHotkeyConflict> collectHotkeyConflicts(const KivaSpellHudState&, std::string_view,
                                                            const KivaSpellRuntimeContext&, std::string_view,
                                                            std::string_view) {
    return {};
}

// Minimal until the gesture bindings are built: no key names a gesture.
bool isGestureBindingKey(std::string_view) { return false; }

// Minimal until the gesture bindings are built: no gesture clashes.
std::vector<KivaSpellHotkeyConflict> gestureConflicts(std::string_view, std::string_view) { return {}; }

std::string bindingOwnerKey(std::string_view action, std::string_view column) {
    std::string key = "controls.";
    key += action;
    if (column == "combat") key += ".combat";
    return key;
}
