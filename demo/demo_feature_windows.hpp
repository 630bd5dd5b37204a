#pragma once
// The demo profile's windows of the player features: the sign being read,
// the friends list with its add form, and the forge.

#include "ui/model/profile.hpp"

namespace tavri::demo {

void addPlayerFeatureWindows(KivaUiProfile& profile);

}  // namespace tavri::demo
