#pragma once
// Window builders the demo profile's parts share.

#include "ui/model/profile.hpp"

namespace tavri::demo {

// A window at a fixed place with a title bar and a close button.
KivaUiWindowDefinition closableWindow(const char* name, const char* displayName, KivaUiWindowType type, float x,
                                      float y, float w, float h, int order);
// Adds the window unless the profile holds one of that name already.
void addUniqueWindow(KivaUiProfile& profile, KivaUiWindowDefinition win);

}  // namespace tavri::demo
