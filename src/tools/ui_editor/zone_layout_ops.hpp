#pragma once
// The alignment toolbar's operations, the spacing dialog's answer, keeping
// zones inside the edited window and moving the selected zones as a group.

#include "tools/ui_editor/window_settings_editor.hpp"

#include <vector>

// A zone is never larger than this, whatever the window.
inline constexpr float kMaxZoneSize = 8192.f;

// Toolbar operations 1..12 over the selection and its primary zone.
void applyLayoutOp(KivaUiWindowSettingsEditor& editor, int op);
// The spacing dialog's OK (true) or cancel (false).
void applySpacing(KivaUiWindowSettingsEditor& editor, bool confirmed);
// Every zone rectangle of the working window kept inside it.
void clampZoneRects(KivaUiWindowSettingsEditor& editor);
// The listed zones fitted into the window as one group.
void fitZonesIntoWindow(KivaUiWindowSettingsEditor& editor, const std::vector<int>& indices);
// Moves the selection by a delta limited to the window, from the zones'
// current places or from their rectangles when the drag began.
void moveSelectedZones(KivaUiWindowSettingsEditor& editor, float dx, float dy, bool fromDragStart);
