#pragma once
// The window settings dialog's four preview switches, kept in the editor
// preferences file.

struct KivaUiWindowSettingsEditor;

// Writes the current switches, keeping the other stored preferences; nothing
// without a data root.
void savePreviewPrefs(const KivaUiWindowSettingsEditor& editor);
void togglePreviewText(KivaUiWindowSettingsEditor& editor);
void togglePreviewGraphics(KivaUiWindowSettingsEditor& editor);
void togglePreviewArchived(KivaUiWindowSettingsEditor& editor);
void togglePreviewBorders(KivaUiWindowSettingsEditor& editor);
