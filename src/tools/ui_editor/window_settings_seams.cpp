#include "tools/ui_editor/window_settings_seams.hpp"

#include "base/text_util.hpp"
#include "tools/ui_editor/editor_text_fields.hpp"

#include <algorithm>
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

// Minimal until the window settings editor is built.
bool hasOpenSubDialog(const KivaUiWindowSettingsEditor& editor) {
    return editor.graphicDialogOpen || editor.refPickerOpen || editor.colorPickerOpen || editor.spacingDialogOpen ||
           editor.clickSyncOpen || editor.translationOpen || editor.hintDialogOpen || editor.tabPagesDialog.open ||
           editor.hotkeyCaptureOpen;
}

bool validateWindowSave(KivaUiWindowSettingsEditor& editor, std::vector<KivaUiWindowDefinition>& windows,
                        int& selectedIndex, bool& newWindow, std::string& error) {
    commitEditorTextField(editor);
    if (hasOpenSubDialog(editor)) {
        error = "close open dialogs before saving";
        return false;
    }
    const KivaUiWindowDefinition saved = buildWindowForSave(editor);
    const std::string& name = saved.system_name;
    if (!isIdentifier(name)) {
        error = "system_name: only a-z, 0-9, _";
        return false;
    }
    const auto byName = [&](const std::string& n) {
        for (std::size_t i = 0; i < windows.size(); ++i)
            if (windows[i].system_name == n) return static_cast<int>(i);
        return -1;
    };
    const int same = byName(name);
    const int opened = byName(editor.openedName);
    if (same >= 0 && (newWindow || (same != opened && same != selectedIndex))) {
        error = "system_name already used";
        return false;
    }
    if (newWindow) {
        int order = 0;
        for (const auto& w : windows) order = std::max(order, w.order + 1);
        KivaUiWindowDefinition added = saved;
        added.order = order;
        windows.push_back(added);
        acceptSavedWindow(editor, added);
        selectedIndex = static_cast<int>(windows.size()) - 1;
    } else {
        const int at = same >= 0 ? same : opened >= 0 ? opened : selectedIndex;
        if (at < 0 || at >= static_cast<int>(windows.size())) {
            error = "window not found in profile";
            return false;
        }
        windows[static_cast<std::size_t>(at)] = saved;
        acceptSavedWindow(editor, saved);
    }
    newWindow = false;
    return true;
}
