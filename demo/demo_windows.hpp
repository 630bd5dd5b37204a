#pragma once
// Window builders the demo profile's parts share.

#include "ui/model/profile.hpp"

namespace tavri::demo {

// ": " between a name and its value, the blank a no-break space: a profile
// line loses its trailing blanks when it is read.
inline constexpr const char* kNameValueSeparator = ":\xC2\xA0";

// A window at a fixed place with a title bar and a close button.
KivaUiWindowDefinition closableWindow(const char* name, const char* displayName, KivaUiWindowType type, float x,
                                      float y, float w, float h, int order);
// Adds the window unless the profile holds one of that name already.
void addUniqueWindow(KivaUiProfile& profile, KivaUiWindowDefinition win);

}  // namespace tavri::demo
