#pragma once
// The end of the zone hint dialog: its boxes stored into the selected zone's
// hint, or the dialog closed without storing, and the default hint it starts
// over from.

#include "tools/ui_editor/window_settings_editor.hpp"

// With a valid selected zone: the two texts and the opacity box (its leading
// number held to 0..255, the previous opacity without one) go into the
// working hint, which becomes the zone's hint. Closes the dialog either way.
void saveZoneHintDialog(KivaUiWindowSettingsEditor& editor);
// Closes the dialog without storing, with its font list.
void closeHintDialog(KivaUiWindowSettingsEditor& editor);
// The default hint and empty boxes; the dialog stays as it is.
void resetHintDialog(KivaUiWindowSettingsEditor& editor);
