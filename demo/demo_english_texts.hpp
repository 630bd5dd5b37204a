#pragma once
// English for the demo profile's windows and zones: names, labels and the
// labels of on/off and enum states. Russian texts stay as they are.

#include "ui/model/profile.hpp"

namespace tavri::demo {

// Gives every Russian window name, zone name and label the demo knows its
// English text where none is set yet.
void giveEnglishTexts(KivaUiProfile& profile);

}  // namespace tavri::demo
