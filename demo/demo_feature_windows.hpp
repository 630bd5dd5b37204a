#pragma once
// The demo profile's windows of the player features: the sign being read,
// the friends list with its add form, the forge, the shop and the stats window's zones.

#include "ui/model/profile.hpp"

namespace tavri::demo {

void addPlayerFeatureWindows(KivaUiProfile& profile);
// The controls window with its two binding tables.
void addControlsWindow(KivaUiProfile& profile);
// The settings window's options and the ground window's title and close button.
void completeSettingsAndGroundWindows(KivaUiProfile& profile);

}  // namespace tavri::demo
