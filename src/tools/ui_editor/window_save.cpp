/*
 * Stores the editor's working window in the profile's list and brings the editor back in step with
 * what was stored. Saving first finishes pending input on the working window, then checks the
 * name, and only after that changes the list. A save refused over its name therefore still leaves
 * the finished edits in the editor. The stored window is a normalised copy, which the editor then
 * takes over as both its working and its revert copy.
 */
#include "tools/ui_editor/window_save.hpp"

#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"

#include "base/text_util.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/inspector/picker_results.hpp"
#include "tools/ui_editor/settings_dialog_routing.hpp"
#include "tools/ui_editor/tab_page_edit.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "ui/model/click_binding.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/tabs/tab_strip_layout.hpp"

#include <algorithm>

// The question about unsaved changes uses this too, so merely asking can alter the working window.
void commitPendingEdits(KivaUiWindowSettingsEditor& e) {
    if (e.dropdown.open) finishPickerSelection(e, e.dropdown.selected);
    commitEditorTextField(e);
}

void fitTabHostsBeforeSave(KivaUiWindowSettingsEditor& e) {
    if (e.tabPageEditing) return;
    const sf::Font* font = defaultFontOf(e, nullptr);
    if (!font) return;
    const KivaUiTabMeasureFn measure = tabMeasureWithFont(font);
    KivaUiWindowDefinition& w = e.workingWindow;
    for (auto& z : w.zones)
        if (zoneKindIs(z.kind, KivaZoneKindTrait::tabHost))
            growTabHostToFit(z, w, e.profileWindows, measure, e.contentLanguage);
}

bool validateWindowSave(KivaUiWindowSettingsEditor& e, std::vector<KivaUiWindowDefinition>& windows, int& windowIndex,
                        bool& isNew, std::string& error) {
    if (e.refPickerOpen || e.colorPickerOpen || e.graphicDialogOpen || e.tabPagesDialog.open || e.hotkeyCaptureOpen) {
        error = "close open dialogs before saving";
        return false;
    }
    // The order counts: pending input is committed while its tab page is still open, and the page
    // is closed before fitting, which returns at once while one is open.
    commitPendingEdits(e);
    closeTabPageEditing(e);
    fitTabHostsBeforeSave(e);
    renumberZoneOrder(e.workingWindow);

    const std::string& name = e.workingWindow.system_name;
    if (!isIdentifier(name)) {
        error = "system_name: only a-z, 0-9, _";
        return false;
    }
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // An existing window must not clash with itself, so the entry at windowIndex is skipped; a
        // new window is compared with the whole list.
        if (!isNew && static_cast<int>(i) == windowIndex) continue;
        if (windows[i].system_name == name) {
            error = "system_name already used";
            return false;
        }
    }

    KivaUiWindowDefinition copy = e.workingWindow;
    if (isNew) {
        int order = 0;
        // One past the highest order in use: orders 0, 3 and 5 give 6, an empty list gives 0.
        for (const auto& w : windows) order = std::max(order, w.order + 1);
        copy.order = e.workingWindow.order = order;
    }
    // Only the copy is normalised here; the working window receives the result through
    // acceptSavedWindow.
    for (KivaUiZoneDefinition& zone : copy.zones) {
        seedToggleStateStyles(zone);
        normalizeZoneBindings(zone);
    }

    const auto firstNamed = [&](const std::string& n) {
        for (std::size_t i = 0; i < windows.size(); ++i)
            if (windows[i].system_name == n) return static_cast<int>(i);
        return -1;
    };
    if (isNew) {
        windows.push_back(copy);
    } else {
        // A renamed window is not found under its new name, so the name in the revert copy is
        // tried next, and the caller's index last.
        int at = firstNamed(copy.system_name);
        if (at < 0 && !e.revertCopy.system_name.empty()) at = firstNamed(e.revertCopy.system_name);
        if (at < 0 && windowIndex >= 0 && windowIndex < static_cast<int>(windows.size())) at = windowIndex;
        if (at < 0) {
            error = "window not found in profile";
            return false;
        }
        windows[static_cast<std::size_t>(at)] = copy;
    }
    // Stable, so windows of equal order keep their places and saving twice writes the same file.
    std::stable_sort(
        windows.begin(), windows.end(),
        [](const KivaUiWindowDefinition& a, const KivaUiWindowDefinition& b) { return a.order < b.order; });
    // Sorting may have moved the entry, so its index is looked up again by name.
    windowIndex = firstNamed(copy.system_name);

    isNew = false;
    e.newWindow = false;
    resetTabsDialogState(e.tabPagesDialog);
    acceptSavedWindow(e, copy);
    e.clickSyncLinks.clear();
    closeClickSyncDialog(e);
    rebuildClickSyncLinks(e);
    // The toggle states are rebuilt before the selected zone is synced, because the sync reads
    // them.
    rebuildPreviewToggleStates(e);
    if (const KivaUiZoneDefinition* zone = selectedZoneDef(e)) syncEditedToggleState(e, *zone);
    refreshGeometrySnapshots(e);
    return true;
}
