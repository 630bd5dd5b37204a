#pragma once
// The demo profile's macro editor, auto-action options and the small
// display shown while fishing or mining runs, with their side-panel buttons.

#include "ui/model/profile.hpp"

namespace tavri::demo {

void addMacroWindows(KivaUiProfile& profile);

}  // namespace tavri::demo
