/*
 * Builds windows at a fixed place with their title and close zones, and adds windows to a profile
 * so that each call keeps system names unique.
 */
#include "demo/demo_windows.hpp"

#include "ui/model/zone_presets.hpp"

#include <utility>

namespace tavri::demo {

KivaUiWindowDefinition closableWindow(const char* name, const char* displayName, KivaUiWindowType type, float x,
                                      float y, float w, float h, int order) {
    KivaUiWindowDefinition win;
    win.system_name = name;
    win.display_name = displayName;
    win.type = type;
    win.placement = KivaUiWindowPlacement::fixed;
    win.fixed_x = x;
    win.fixed_y = y;
    win.width = w;
    win.height = h;
    win.order = order;
    addTitleAndCloseZones(win, displayName);
    return win;
}

// The first window of a name wins: a later one is dropped without a report, even if its other
// fields differ.
void addUniqueWindow(KivaUiProfile& profile, KivaUiWindowDefinition win) {
    for (const KivaUiWindowDefinition& w : profile.windows)
        if (w.system_name == win.system_name) return;
    profile.windows.push_back(std::move(win));
}

}  // namespace tavri::demo
