#include "game/controls/hotkey_conflicts.hpp"

#include "game/controls/mouse_gestures.hpp"

std::vector<KivaSpellHotkeyConflict> collectHotkeyConflicts(const KivaSpellHudRuntime& runtime,
                                                            std::string_view combination,
                                                            const KivaSpellRuntimeContext& context,
                                                            std::string_view ownerKey, std::string_view words) {
    KivaSpellConflictQuery query;
    query.combination = std::string(combination);
    query.context = &context;
    // A spell being bound skips its own entry; a binding elsewhere skips nothing of the HUD.
    query.slotKind = words.empty() ? 0 : 4;
    query.skipOwnSlot = !words.empty();
    query.slotIndex = -1;
    query.ownerKey = std::string(ownerKey);
    query.words = std::string(words);
    return findSpellHotkeyConflicts(runtime, query);
}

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
        if (findGesture(row) || row.find('.') != std::string_view::npos) return {};
        return "controls." + std::string(row) + ".combat";
    }
    if (column == "key") {
        if (row == "fish") return "auto.fish.plain";
        if (row == "fish_filter") return "auto.fish.filter";
        if (row == "mine") return "auto.mine.plain";
        if (row == "mine_filter") return "auto.mine.filter";
        return "controls." + std::string(row);
    }
    return {};
}
