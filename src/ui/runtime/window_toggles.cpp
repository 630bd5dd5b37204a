/*
 * Maps the player's window keys to window calls. A toggle by name goes straight to
 * toggleWindowByUser, while the inventory and stats toggles first close each open window whose
 * definition passes a test and open one only when nothing was closed.
 */
#include "ui/runtime/window_toggles.hpp"

#include "ui/model/zone_presets.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/window_stack.hpp"

#include <functional>

namespace {

bool isOwnInventoryWindow(const KivaUiWindowDefinition& def) {
    // Default interface windows never match, so the inventory key leaves them open.
    if (def.interface_default) return false;
    for (const auto& z : def.zones)
        if (!z.archived && z.kind == KivaUiZoneKind::inventory_full && z.inventory_source == 0) return true;
    return false;
}

// Closes every open window the test picks; false when none was open, so
// the caller opens one instead.
bool closeOpenWindows(KivaUiRuntime& rt, const std::function<bool(const KivaUiWindowDefinition&)>& picks) {
    bool closed = false;
    // A definition and its runtime state share an index. Both sizes are read again on each pass,
    // because closing a window works on the same runtime.
    for (std::size_t i = 0; i < rt.profile.windows.size() && i < rt.windows.size(); ++i) {
        const KivaUiWindowDefinition& def = rt.profile.windows[i];
        if (def.archived || !rt.windows[i].open || !picks(def)) continue;
        const std::string name = def.system_name;
        setWindowVisible(rt, name, false, false);
        closed = true;
    }
    return closed;
}

}  // namespace

void toggleWindowByName(KivaUiRuntime& rt, std::string_view name) { toggleWindowByUser(rt, name); }

void toggleInventoryWindow(KivaUiRuntime& rt) {
    if (!closeOpenWindows(rt, isOwnInventoryWindow)) (void)openOwnBagWindow(rt);
}

void toggleStatsWindow(KivaUiRuntime& rt) {
    if (!closeOpenWindows(rt, [](const KivaUiWindowDefinition& d) { return hasStatsWithoutSetstatPos(d); }))
        (void)openStatsWindow(rt, true);
}
