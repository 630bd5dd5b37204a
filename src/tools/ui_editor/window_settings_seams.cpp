#include "tools/ui_editor/window_settings_seams.hpp"

#include "tools/ui_editor/editor_prefs.hpp"

void setEditorGameData(KivaUiWindowSettingsEditor& editor, KivaGame* game) { editor.game = game; }

// Item graphics reach the preview through the runtime's draw context.
void setEditorGraphics(KivaUiWindowSettingsEditor& editor, const KivaItemGraphics*, KivaTextureStore* store) {
    editor.textureStore = store;
}

// Commands and the item catalogue are used by the pickers.
void setEditorModel(KivaUiWindowSettingsEditor& editor, std::vector<KivaUiWindowDefinition>* windows,
                    const std::vector<KivaClientCommandEntry>* commands, const KivaItemCatalog* catalog) {
    editor.profileWindows = windows;
    editor.clientCommands = commands;
    editor.itemCatalog = catalog;
}

// The drop-down list and the zone context menu are not counted: they close
// on their own and leave the bottom bar usable.
bool hasOpenSubDialog(const KivaUiWindowSettingsEditor& editor) {
    return editor.graphicDialogOpen || editor.refPickerOpen || editor.colorPickerOpen || editor.spacingDialogOpen ||
           editor.clickSyncOpen || editor.translationOpen || editor.hintDialogOpen || editor.tabPagesDialog.open ||
           editor.hotkeyCaptureOpen;
}
