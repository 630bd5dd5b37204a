/*
 * Answers which gestures clash with a combination and what owner key a table cell has in clash
 * reports. The owner keys must be spelled as the registry spells them, since a binding is left out
 * of its own clash list by comparing these strings.
 */
#include "game/controls/hotkey_conflicts.hpp"

#include "game/controls/hotkey_registry.hpp"
#include "game/controls/mouse_gestures.hpp"

bool isGestureBindingKey(const KivaControlBindings& controls, std::string_view bindingKey) {
    std::string profession, gesture;
    return parseGestureRowKey(controls, bindingKey, profession, gesture);
}

std::vector<KivaSpellHotkeyConflict> gestureConflicts(const KivaControlBindings& controls, std::string_view combination,
                                                      std::string_view bindingKey) {
    std::vector<KivaSpellHotkeyConflict> conflicts;
    for (std::string& label : gestureConflictLabels(controls, bindingKey, combination))
        conflicts.push_back({std::move(label)});
    return conflicts;
}

std::string bindingOwnerKey(std::string_view row, std::string_view column) {
    if (row.size() >= 5 && row.starts_with("win.")) return column == "key" ? "controls." + std::string(row) : "";
    if (column == "combat") {
        // Gesture rows have a combat column too, so they are ruled out first: "walk" and
        // "mage.walk" give an empty key, "sit" gives "controls.sit.combat".
        if (findGesture(row) || row.find('.') != std::string_view::npos) return {};
        return "controls." + std::string(row) + ".combat";
    }
    if (column == "key") {
        if (const int harvest = harvestActionIndex(row); harvest >= 0) return std::string(harvestOwnerKey(harvest));
        return "controls." + std::string(row);
    }
    return {};
}
