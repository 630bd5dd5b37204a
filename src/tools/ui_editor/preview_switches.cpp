/*
 * Flips one of the four preview flags in the editor state and stores all four at once, so a switch
 * is kept without pressing the dialog's Save. Each toggle ends in savePreviewPrefs, which is a
 * plain read, change and write of the preferences.
 */
#include "tools/ui_editor/preview_switches.hpp"

#include "tools/ui_editor/editor_prefs.hpp"
#include "tools/ui_editor/window_settings_seams.hpp"

void savePreviewPrefs(const KivaUiWindowSettingsEditor& editor) {
    if (editor.dataRoot.empty()) return;
    KivaEditorPrefs prefs;
    // Loaded first because the save below is handed the whole struct; a fresh one would put
    // defaults over the preferences not set here.
    loadEditorPrefs(editor.dataRoot, prefs);
    prefs.previewText = editor.previewText;
    prefs.previewGraphics = editor.previewGraphics;
    prefs.previewArchived = editor.previewArchived;
    prefs.previewBorders = editor.previewBorders;
    saveEditorPrefs(editor.dataRoot, prefs);
}

void togglePreviewText(KivaUiWindowSettingsEditor& editor) {
    editor.previewText = !editor.previewText;
    savePreviewPrefs(editor);
}

void togglePreviewGraphics(KivaUiWindowSettingsEditor& editor) {
    editor.previewGraphics = !editor.previewGraphics;
    savePreviewPrefs(editor);
}

void togglePreviewArchived(KivaUiWindowSettingsEditor& editor) {
    editor.previewArchived = !editor.previewArchived;
    savePreviewPrefs(editor);
}

void togglePreviewBorders(KivaUiWindowSettingsEditor& editor) {
    editor.previewBorders = !editor.previewBorders;
    savePreviewPrefs(editor);
}
