#pragma once
// What the interface layout zone needs of the interface runtime. The runtime
// sits above this folder, so it hands the zone one long-lived host record of
// callbacks over its own state; panels remember the host they last saw, so
// the host lives as long as the runtime and resetInterfaceLayoutPanels runs
// before it goes.

#include "ui/model/layout_overrides.hpp"
#include "ui/model/profile.hpp"

#include <functional>
#include <string>

struct KivaUiLayoutZoneHost {
    // The runtime's current profile (windows in order, header bands).
    std::function<const KivaUiProfile*()> profile;
    // The runtime's stored override of a window name, whatever its design hash; null when none.
    std::function<const KivaUiWindowLayoutOverride*(const std::string& systemName)> findWindowOverride;
    // Get or create the window's override; a stale one is first reset to the current design hash.
    std::function<KivaUiWindowLayoutOverride&(const KivaUiWindowDefinition& window)> windowLayoutOverride;
    // The runtime's alignment override of a band (0 left, 1 right, 2 top, 3 bottom; clamped).
    std::function<KivaUiBandAlignOverride&(int band)> bandAlignRef;
    // Mark the docking layout dirty and re-run it when docking is on.
    std::function<void()> requestRelayout;
    // Write ui_layout/<profile>.cfg, then relayout.
    std::function<void()> saveOverridesAndRelayout;
    // The logical screen size, for placing the field's context menu.
    std::function<unsigned()> screenWidth;
    std::function<unsigned()> screenHeight;
};
