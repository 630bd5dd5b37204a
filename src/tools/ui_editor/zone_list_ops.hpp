#pragma once
// The zones tab's operations on the zone list: adding, copying, deleting and
// reordering zones with their geometry snapshots kept parallel, toggling a
// zone in the selection, the alignment toolbar, opening a tab page in place
// of the window, and the zones' context menu.

#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"

#include <string>

// Swaps the primary zone with its neighbour delta places on.
void moveSelectedZone(KivaUiWindowSettingsEditor& editor, int delta);
// Moves a zone of the list to an insertion index 0..count.
void moveZoneTo(KivaUiWindowSettingsEditor& editor, int from, int insertAt);
// "+ Add": a default zone in an empty window, else a copy of the last zone
// at (0, 0) named zone_<count>; it becomes the single selection.
int addZoneToList(KivaUiWindowSettingsEditor& editor);
// The standard btn_close appended and selected.
int addCloseButtonToList(KivaUiWindowSettingsEditor& editor);
// Deletes the primary zone alone and selects the zone that took its place.
void deleteSelectedZone(KivaUiWindowSettingsEditor& editor);
// "+Copy": the primary zone copied at (0, 0) right after it and selected.
int copySelectedZone(KivaUiWindowSettingsEditor& editor);

bool isZoneSelected(const KivaUiWindowSettingsEditor& editor, int index);
void toggleZoneInSelection(KivaUiWindowSettingsEditor& editor, int index);
// Valid, sorted, unique; the primary zone kept inside the selection.
void normalizeZoneSelection(KivaUiWindowSettingsEditor& editor);

// The 14 alignment buttons, their enabled flags and their place above the preview.
void buildAlignToolbar(KivaUiWindowSettingsEditor& editor, const KivaSettingsColumns& columns);
// The toolbar button's action: 1..12 a layout operation, 13 and 14 the spacing dialog.
void runAlignToolbarButton(KivaUiWindowSettingsEditor& editor, int id);

// The selected zone back at its snapshot's place and size.
void revertSelectedZoneGeometry(KivaUiWindowSettingsEditor& editor);

std::string pasteMenuLabel(const KivaUiWindowSettingsEditor& editor);
// Opens the context menu: source 0 a list row, 1 a zone in the preview, 2 an empty place.
void zoneContextMenu(KivaUiWindowSettingsEditor& editor, float x, float y, int source, int zone, float windowX,
                     float windowY);
