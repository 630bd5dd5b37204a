/*
 * Switches on/off buttons and keeps the runtime's toggle state, the saved_on value in the profile
 * and the redrawing in step. toggleButtonOnOff flips a button itself, while the two sync functions
 * read the state from flagProvider and copy it into the profile, saving only when a value differs.
 * Only zones with save_state set have their saved_on written.
 */
#include "ui/runtime/toggle_buttons.hpp"

#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime_util.hpp"

bool isFlagBoundToggle(const KivaUiRuntime& rt, const KivaUiZoneDefinition& zone) {
    return !zone.entity_id.empty() && static_cast<bool>(rt.flagProvider);
}

void toggleButtonOnOff(KivaUiRuntime& rt, const KivaUiWindowDefinition& owner, const KivaUiZoneDefinition& zone) {
    // Copies of the names: saving the profile below does not move definitions,
    // but the caller's references must not be needed after the writes.
    const std::string windowName = owner.system_name;
    const std::string zoneName = zone.system_name;
    const std::string group = zone.button_on_off_group;
    const bool saveState = zone.save_state;
    const bool before = isToggleOn(rt, owner, zone);
    setToggleState(rt, owner, zone, !before);
    // Group handling runs only when switching on, so pressing the active member again can leave
    // the whole group off.
    if (!before && !group.empty()) selectToggleInGroup(rt, windowName, group, zoneName);
    const int index = findWindowIndex(rt, windowName);
    KivaUiWindowDefinition* def = index >= 0 ? findWindowDefinitionMutable(rt, windowName) : nullptr;
    if (saveState && def) {
        bool visited = false;
        // Selecting one member may have changed others, so saved_on is refreshed for each group
        // member with save_state, not just the pressed button. A button with no entry in
        // toggleStates is saved as off.
        for (auto& z : def->zones) {
            if (z.kind != KivaUiZoneKind::button_on_off || !z.save_state) continue;
            const bool inGroup = !group.empty() && z.button_on_off_group == group;
            if (!inGroup && z.system_name != zoneName) continue;
            auto it = rt.toggleStates.find(windowName + ":" + z.system_name);
            z.saved_on = it != rt.toggleStates.end() && it->second;
            visited = true;
        }
        if (visited) saveInterfaceProfile(rt);
    }
    // With the definition found and a valid index, only this window's surface is marked dirty;
    // otherwise the change goes through markUiChanged.
    if (def && index < static_cast<int>(rt.windows.size())) {
        KivaUiOpenSurface s;
        s.window = rt.windows[static_cast<std::size_t>(index)].definition;
        s.windowIndex = index;
        markSurfaceDirty(rt.surfaceCache, surfaceKey(rt, s));
    } else {
        markUiChanged(rt, 6);
    }
}

void syncFlagToggleAfterPress(KivaUiRuntime& rt, const KivaUiWindowDefinition& owner,
                              const KivaUiZoneDefinition& zone) {
    if (!zone.save_state || zone.entity_id.empty() || !rt.flagProvider) return;
    const std::string windowName = owner.system_name;
    const std::string zoneName = zone.system_name;
    const bool v = rt.flagProvider(zone.entity_id);
    setToggleState(rt, owner, zone, v);
    auto* def = findWindowDefinitionMutable(rt, windowName);
    if (!def) return;
    for (auto& z : def->zones) {
        if (z.system_name != zoneName || z.kind != KivaUiZoneKind::button_on_off) continue;
        if (z.saved_on != v) {
            z.saved_on = v;
            saveInterfaceProfile(rt);
        }
        return;
    }
}

void syncToggleStates(KivaUiRuntime& rt) {
    if (!rt.flagProvider) return;
    bool changed = false;
    for (auto& w : rt.profile.windows) {
        for (auto& z : w.zones) {
            if (z.kind != KivaUiZoneKind::button_on_off || !z.save_state || z.entity_id.empty()) continue;
            const bool v = rt.flagProvider(z.entity_id);
            if (v != z.saved_on) {
                z.saved_on = v;
                changed = true;
            }
        }
    }
    // One save after the loops: ten changed buttons write the profile once, and no change means no
    // write.
    if (changed) saveInterfaceProfile(rt);
}
