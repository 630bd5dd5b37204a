#pragma once
// Copies of zones in the window settings editor: unique names, the zone
// clipboard with its pastes, duplicating and deleting zones, and the
// commands of the zones' context menu.

#include "tools/ui_editor/window_settings_editor.hpp"

#include <string>
#include <vector>

// A zone of the window, or of any tab page inside it, has that name.
bool zoneNameTaken(const KivaUiWindowDefinition& window, const std::string& name);
// The first free copy name for the window as it would be saved.
std::string makeZoneCopyName(const KivaUiWindowSettingsEditor& editor, const std::string& source);
std::string copyDisplayText(const std::string& text);
// Renames a copied zone when its name is taken; a free name stays.
void uniqueCopyNames(const KivaUiWindowSettingsEditor& editor, KivaUiZoneDefinition& zone);

// The clipboard after a list row (at the end for a negative row).
void pasteZonesAfter(KivaUiWindowSettingsEditor& editor, int row);
// The clipboard with its first zone's corner at a point of the window.
void pasteZonesAt(KivaUiWindowSettingsEditor& editor, float x, float y);
// A copy right after the zone (at 0, 0 when asked); its index or -1.
int duplicateZone(KivaUiWindowSettingsEditor& editor, int index, bool placeAtOrigin);

// The zones a context menu command acts on.
std::vector<int> contextZoneIndices(const KivaUiWindowSettingsEditor& editor);
void copyZonesToClipboard(KivaUiWindowSettingsEditor& editor, const std::vector<int>& indices);
void deleteZones(KivaUiWindowSettingsEditor& editor, const std::vector<int>& indices);
// 0 copy, 1 cut, 2 paste, 3 duplicate; anything else does nothing.
void applyZoneContextMenuChoice(KivaUiWindowSettingsEditor& editor, int id);
