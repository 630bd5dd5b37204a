/*
 * Keeps the state of the settings dialog consistent while one window is edited. Edits go to a
 * working window, and a revert copy beside it serves both to detect changes and to undo them.
 * Opening, reverting and accepting a save replace the working window as a whole, after which the
 * data derived from its zones, such as geometry snapshots and click-sync links, is rebuilt. The
 * selection holds zone indices, so it is checked before use and, on a revert, carried over by zone
 * name. The last functions hold rules for the title bar, the close button and the marquee's pick
 * order.
 */
#include "tools/ui_editor/window_settings_editor.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/tab_page_edit.hpp"

#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"
#include "tools/ui_editor/definition_equality.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/dialogs/hint_dialog_results.hpp"
#include "tools/ui_editor/languages/language_scan.hpp"
#include "tools/ui_editor/window_save.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "ui/model/window_fields.hpp"
#include "ui/model/zone_fields.hpp"
#include "ui/model/zone_presets.hpp"
#include "widgets/text_field_view.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

// A translation left empty shows the plain text it was made from.
void fillRussianFromPlain(KivaUiWindowDefinition& w) {
    assignIfEmpty(w.display_name_texts.ru, w.display_name);
    for (KivaUiZoneDefinition& z : w.zones) {
        assignIfEmpty(z.display_name_texts.ru, z.display_name);
        assignIfEmpty(z.label_texts.ru, z.label);
        assignIfEmpty(z.on.style.label_texts.ru, z.on.style.label);
        assignIfEmpty(z.off.style.label_texts.ru, z.off.style.label);
    }
}

void sortZonesByOrder(KivaUiWindowDefinition& w) {
    // Stable, so zones of equal order keep their place in the list before the numbers are renewed.
    std::stable_sort(w.zones.begin(), w.zones.end(),
                     [](const KivaUiZoneDefinition& a, const KivaUiZoneDefinition& b) { return a.order < b.order; });
    renumberZoneOrder(w);
}

// Colours go through colorEquals; overload resolution prefers this plain function to the template
// below for them.
bool sameValue(const KivaUiColor& a, const KivaUiColor& b) { return colorEquals(a, b); }
// Exact comparison, floats included: a field counts as untouched only when it equals its earlier
// value exactly.
template <class T>
bool sameValue(const T& a, const T& b) {
    return a == b;
}

// Every field of the table that `working` holds as `before` takes its value
// in `stored`: a change made elsewhere, where the dialog made none.
template <class Record>
void takeFieldsLeftAsBefore(const KivaUiFieldTable<Record>& table, Record& working, const Record& before,
                            const Record& stored) {
    for (const KivaUiDefinitionField<Record>& row : table.rows)
        std::visit(
            [&](auto member) {
                // Rows without a member pointer hold monostate and are skipped. For the others,
                // with 300 before and 320 stored, a working value still at 300 becomes 320, while
                // one edited to 310 stays 310.
                if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
                    if (sameValue(working.*member, before.*member)) working.*member = stored.*member;
                }
            },
            row.member);
}

void selectFirstZone(KivaUiWindowSettingsEditor& e) {
    // Without zones the index and the anchor are both -1 and the list stays empty.
    e.selectedZone = e.workingWindow.zones.empty() ? -1 : 0;
    e.selectedZones.clear();
    if (e.selectedZone >= 0) e.selectedZones.push_back(e.selectedZone);
    e.selectionAnchor = e.selectedZone;
}

void closeSubDialogs(KivaUiWindowSettingsEditor& e) {
    // The tabs dialog is not closed here; opening, reverting and closing the editor each reset it
    // themselves.
    e.dropdownOpenType = 0;
    e.refPickerOpen = false;
    e.refPickerType = 0;
    e.colorPickerOpen = false;
    e.colorTargetType = 0;
    e.graphicDialogOpen = false;
    e.graphicTargetType = 0;
    e.hotkeyCaptureOpen = false;
    closeModalPrompt(e.hotkeyCapture);
    closeListBox(e.dropdown);
    e.dropdownFocusType = 0;
    resetTranslationsDialog(e);
    closeHintDialog(e);
    closePopupMenu(e.contextMenu);
    e.spacingDialogOpen = false;
}

// What opening and reverting reset alike: scrolls, drags, overlays, the
// click-sync lists and the preview states.
void resetViewState(KivaUiWindowSettingsEditor& e) {
    // The working window and the selection must already be in place, since the rebuilding steps at
    // the end read both.
    e.dependStripScroll = e.mainRowsScroll = e.zoneListScroll = {};
    e.inspectorScrollBar = e.previewVScrollBar = e.previewHScrollBar = {};
    // Has to be emptied here: rebuildPreviewToggleStates writes into this map but does not clear
    // it, so keys of the window shown before would remain.
    e.dependPreviewKeys.clear();
    e.windowResizeDrag = e.listDragActive = false;
    e.windowResizeOffset = {};
    e.splitterDrag = 0;
    e.listDragIndex = e.listDropIndex = -1;
    e.dragStartRects.clear();
    e.marqueeSelection.clear();
    closeSubDialogs(e);
    closeClickSyncDialog(e);
    e.clickSyncChoices.clear();
    rebuildClickSyncLinks(e);
    rebuildPreviewToggleStates(e);
    if (KivaUiZoneDefinition* z = selectedZoneDef(e)) syncEditedToggleState(e, *z);
    refreshGeometrySnapshots(e);
}

// An id outside 17 to 20 reads as 0 for any zone, so selectedZonesShareFloat would report such a
// field as shared.
float zoneField(const KivaUiZoneDefinition& z, int fieldId) {
    switch (fieldId) {
        case 17:
            return z.x;
        case 18:
            return z.y;
        case 19:
            return z.w;
        case 20:
            return z.h;
        default:
            return 0.f;
    }
}

int firstZoneNamed(const KivaUiWindowDefinition& w, const std::string& name) {
    // Unnamed zones are not matched with each other; where a name occurs twice, the first zone is
    // taken.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < w.zones.size(); ++i)
        if (w.zones[i].system_name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

void openWindowSettingsEditor(KivaUiWindowSettingsEditor& e, const KivaUiWindowDefinition& window, bool newWindow,
                              bool locked) {
    const bool wasOpen = e.isOpen;
    e.workingWindow = window;
    fillRussianFromPlain(e.workingWindow);
    sortZonesByOrder(e.workingWindow);
    // Copied after filling and sorting, so these two adjustments do not count as unsaved changes.
    e.revertCopy = e.workingWindow;
    e.openedName = window.system_name;
    e.newWindow = newWindow;
    e.isSystemLocked = locked;
    e.isOpen = true;
    // Switching to another window while the dialog is open keeps the current tab.
    if (!wasOpen) e.activeTab = KivaSettingsTab::window;
    e.activeFieldId = 0;
    e.fieldNotice.clear();
    // Text still in the field is dropped, not committed; a caller that wants to keep it commits
    // before opening another window.
    e.fieldEditor = initTextField();
    e.caretClock.restart();
    e.tabPageEditing = false;
    e.tabPageHostZone = e.tabPagePage = -1;
    resetTabsDialogState(e.tabPagesDialog);
    e.editingOnState = true;
    e.editedClickIndex = 0;
    e.selectedEnumState = 0;
    // Comes before the view reset, which syncs the ON or OFF side being edited with the selected
    // zone.
    selectFirstZone(e);
    resetViewState(e);
}

void closeOverlays(KivaUiWindowSettingsEditor& e) {
    e.isOpen = false;
    // The active field is left without a commit, so text typed in it does not reach the working
    // window from here.
    e.activeFieldId = 0;
    closeTextFieldMenu(e.fieldEditor);
    closeSubDialogs(e);
    resetTabsDialogState(e.tabPagesDialog);
}

KivaUiWindowDefinition buildWindowForSave(const KivaUiWindowSettingsEditor& e) {
    if (!e.tabPageEditing) return e.workingWindow;
    // The page is merged into a separate definition, so the editor stays unchanged and the page
    // stays open.
    KivaUiWindowDefinition saved;
    mergeTabPageInto(e, saved);
    return saved;
}

bool isDirty(const KivaUiWindowSettingsEditor& e) {
    // Without a tab page the working window is compared directly, which saves building a copy.
    if (!e.tabPageEditing) return !windowDefEquals(e.workingWindow, e.revertCopy);
    return !windowDefEquals(buildWindowForSave(e), e.revertCopy);
}

bool hasUnsavedChanges(KivaUiWindowSettingsEditor& e) {
    commitPendingEdits(e);
    return isDirty(e);
}

void revertEditedWindow(KivaUiWindowSettingsEditor& e) {
    e.tabPageEditing = false;
    e.tabPageHostZone = e.tabPagePage = -1;
    resetTabsDialogState(e.tabPagesDialog);
    // What this writes to the working window is overwritten by the revert copy below. It comes
    // before the names are gathered, so a rename committed here already counts for them.
    commitEditorTextField(e);
    const auto& zones = e.workingWindow.zones;
    // Names are copied out as strings because `zones` refers to the working window's own list,
    // which the revert replaces.
    const std::string primary =
        zoneIndexValid(e, e.selectedZone) ? zones[static_cast<std::size_t>(e.selectedZone)].system_name : std::string();
    std::vector<std::string> names;
    for (const int i : validSelectedZoneIndices(e)) names.push_back(zones[static_cast<std::size_t>(i)].system_name);

    e.workingWindow = e.revertCopy;
    e.activeFieldId = 0;
    e.selectedZones.clear();
    // Zones may have been added, removed or moved since, so old indices mean nothing in the
    // reverted list. A zone the revert copy does not know by name drops out, and two equal names
    // resolve to one index, which is added once.
    for (const std::string& name : names) {
        const int i = firstZoneNamed(e.workingWindow, name);
        if (i >= 0 && std::find(e.selectedZones.begin(), e.selectedZones.end(), i) == e.selectedZones.end())
            e.selectedZones.push_back(i);
    }
    // If the main zone is gone, the first surviving selected zone takes its place, and failing
    // that the window's first zone. With "a" and "b" selected and "b" the main one but newly
    // added, the revert leaves "a" as the main zone.
    const int found = firstZoneNamed(e.workingWindow, primary);
    if (found >= 0) {
        e.selectedZone = found;
        if (e.selectedZones.empty()) e.selectedZones.push_back(found);
    } else if (!e.selectedZones.empty()) {
        e.selectedZone = e.selectedZones.front();
    } else {
        selectFirstZone(e);
    }
    e.selectionAnchor = e.selectedZone;
    resetViewState(e);
}

void followStoredWindow(KivaUiWindowSettingsEditor& e, const KivaUiWindowDefinition& stored) {
    // The stored window gets the same filling and sorting as on opening; otherwise those
    // adjustments would look like changes made elsewhere.
    KivaUiWindowDefinition now = stored;
    fillRussianFromPlain(now);
    sortZonesByOrder(now);
    // With a tab page open, the window's own fields wait in the saved window.
    KivaUiWindowDefinition& working = e.tabPageEditing ? e.tabPageSavedWindow : e.workingWindow;
    takeFieldsLeftAsBefore(windowFieldTable(), working, e.revertCopy, now);
    for (KivaUiZoneDefinition& zone : working.zones) {
        const int before = firstZoneNamed(e.revertCopy, zone.system_name);
        const int after = firstZoneNamed(now, zone.system_name);
        // Merging needs the zone under the same name in the working, earlier and stored windows.
        // One added or renamed in the dialog keeps its fields as they are.
        if (before < 0 || after < 0) continue;
        const KivaUiZoneDefinition& was = e.revertCopy.zones[static_cast<std::size_t>(before)];
        const KivaUiZoneDefinition& is = now.zones[static_cast<std::size_t>(after)];
        takeFieldsLeftAsBefore(zoneFieldTable(), zone, was, is);
        if (zone.hint.text == was.hint.text) zone.hint.text = is.hint.text;
    }
    // Must come last: the comparisons above need the earlier revert copy, and `was` refers into
    // it.
    e.revertCopy = std::move(now);
}

void acceptSavedWindow(KivaUiWindowSettingsEditor& e, const KivaUiWindowDefinition& saved) {
    // The selection and the preview's toggle states are not touched here; validateWindowSave
    // refreshes the toggle states afterwards.
    e.workingWindow = saved;
    e.revertCopy = saved;
    e.openedName = saved.system_name;
    e.activeFieldId = 0;
    e.tabPageEditing = false;
    e.tabPageHostZone = e.tabPagePage = -1;
    closeClickSyncDialog(e);
    e.clickSyncChoices.clear();  // remembered until save
    rebuildClickSyncLinks(e);
    refreshGeometrySnapshots(e);
}

// The pointer leads into the zone list and is valid only until zones are added, removed or
// replaced; it is null when no valid zone is selected.
KivaUiZoneDefinition* selectedZoneDef(KivaUiWindowSettingsEditor& e) {
    return zoneIndexValid(e, e.selectedZone) ? &e.workingWindow.zones[static_cast<std::size_t>(e.selectedZone)]
                                             : nullptr;
}

// Refuses -1, the mark for no zone, as well as indices left over from a longer list.
bool zoneIndexValid(const KivaUiWindowSettingsEditor& e, int index) {
    return index >= 0 && index < static_cast<int>(e.workingWindow.zones.size());
}

// Keeps the order of selection and drops indices that no longer fit, without changing the
// selection itself.
std::vector<int> validSelectedZoneIndices(const KivaUiWindowSettingsEditor& e) {
    std::vector<int> out;
    for (const int i : e.selectedZones)
        if (zoneIndexValid(e, i)) out.push_back(i);
    return out;
}

void resetZoneSelection(KivaUiWindowSettingsEditor& e) {
    e.selectedZones.clear();
    e.selectionAnchor = -1;
    e.selectedZone = -1;
}

void selectSingleZone(KivaUiWindowSettingsEditor& e, int index) {
    // An invalid index clears the selection, unlike in selectZoneRange, which then leaves it
    // alone.
    if (!zoneIndexValid(e, index)) {
        resetZoneSelection(e);
        return;
    }
    e.selectedZones = {index};
    e.selectedZone = e.selectionAnchor = index;
    syncEditedToggleState(e, e.workingWindow.zones[static_cast<std::size_t>(index)]);
}

void selectZoneRange(KivaUiWindowSettingsEditor& e, int index) {
    if (!zoneIndexValid(e, index)) return;
    if (!zoneIndexValid(e, e.selectionAnchor)) {
        selectSingleZone(e, index);
        return;
    }
    // The anchor stays where it is, so later ranges pivot around it: with anchor 2, index 5
    // selects 2 to 5, and index 0 after that selects 0 to 2. The main zone is the one just picked,
    // not the end of the list.
    e.selectedZones.clear();
    for (int i = std::min(index, e.selectionAnchor); i <= std::max(index, e.selectionAnchor); ++i)
        e.selectedZones.push_back(i);
    e.selectedZone = index;
}

bool selectedZonesShareFloat(const KivaUiWindowSettingsEditor& e, int fieldId) {
    const std::vector<int> sel = validSelectedZoneIndices(e);
    if (sel.empty()) return false;
    const auto value = [&](int i) { return zoneField(e.workingWindow.zones[static_cast<std::size_t>(i)], fieldId); };
    const float first = value(sel.front());
    // Each value is compared with the first one, not with its neighbours: 10, 10.008 and 9.992
    // count as shared although the last two differ by 0.016. An empty selection shares nothing.
    return std::all_of(sel.begin(), sel.end(), [&](int i) { return std::fabs(value(i) - first) <= 0.01f; });
}

bool selectedZonesShareKind(const KivaUiWindowSettingsEditor& e) {
    const std::vector<int> sel = validSelectedZoneIndices(e);
    if (sel.empty()) return false;
    const KivaUiZoneKind kind = e.workingWindow.zones[static_cast<std::size_t>(sel.front())].kind;
    return std::all_of(sel.begin(), sel.end(),
                       [&](int i) { return e.workingWindow.zones[static_cast<std::size_t>(i)].kind == kind; });
}

// Puts the toggles back to their saved state. Depend keys not owned by a toggle keep their value,
// and where two toggles have the same entity_id the later zone decides.
void rebuildPreviewToggleStates(KivaUiWindowSettingsEditor& e) {
    e.previewToggleStates.clear();
    for (const KivaUiZoneDefinition& z : e.workingWindow.zones) {
        if (!zoneKindIs(z.kind, KivaZoneKindTrait::toggle)) continue;
        e.previewToggleStates[z.system_name] = z.saved_on;
        if (!z.entity_id.empty()) e.dependPreviewKeys[z.entity_id] = z.saved_on;
    }
}

bool syncEditedToggleState(KivaUiWindowSettingsEditor& e, const KivaUiZoneDefinition& zone) {
    // For a zone that is no toggle editingOnState stays as it was, so a false result does not by
    // itself mean that the OFF side is being edited.
    if (!zoneKindIs(zone.kind, KivaZoneKindTrait::toggle)) return false;
    const auto it = e.previewToggleStates.find(zone.system_name);
    // The state shown in the preview goes first; saved_on serves when the preview has none for
    // this name.
    e.editingOnState = it != e.previewToggleStates.end() ? it->second : zone.saved_on;
    return e.editingOnState;
}

// The snapshots run parallel to the zone list, so they are rebuilt whenever that list is replaced.
// Moves, resizes and marquees in progress are ended along with them, as the dragged zone is held
// by index.
void refreshGeometrySnapshots(KivaUiWindowSettingsEditor& e) {
    e.geometrySnapshots.clear();
    for (const KivaUiZoneDefinition& z : e.workingWindow.zones) e.geometrySnapshots.emplace_back(z.x, z.y, z.w, z.h);
    e.zoneMoveActive = e.zoneDragPending = e.marqueeActive = false;
    e.previewResizeMode = KivaPreviewResize::none;
    e.dragZoneIndex = -1;
    e.resizeHandle = 0;
}

void ensureTitleBarAndClose(KivaUiWindowDefinition& w, bool createClose) {
    for (KivaUiZoneDefinition& z : w.zones)
        if (z.system_name == "title_bar") {
            z.w = w.width;
            z.h = 24.f;
            // Only the first zone of this name is fitted.
            break;
        }
    auto close = std::find_if(w.zones.begin(), w.zones.end(),
                              [](const KivaUiZoneDefinition& z) { return z.system_name == "btn_close"; });
    if (close == w.zones.end()) {
        if (!createClose) return;
        w.zones.push_back(makeCloseButtonZone(w.width));
        // Adding a zone may move the list in memory, so the iterator is taken anew.
        close = w.zones.end() - 1;
    }
    // An existing button takes just the standard place and size and the close action; its other
    // fields stay as they were.
    const KivaUiZoneDefinition standard = makeCloseButtonZone(w.width);
    close->x = standard.x;
    close->y = standard.y;
    close->w = standard.w;
    close->h = standard.h;
    primaryClickAction(*close) = KivaUiStandardAction::close;
}

void followWindowWidth(KivaUiWindowDefinition& w, float fromWidth, const std::vector<sf::FloatRect>& from) {
    // From 300 to 340 the change is 40, and a title bar 300 wide becomes 340. A 16 x 16 button at
    // 276 ends 8 px before the edge, which is within its height, so it moves to 316. A button at
    // 100 ends 184 px before the edge and stays at 100.
    const float change = w.width - fromWidth;
    bool titleDone = false, closeDone = false;
    for (std::size_t i = 0; i < w.zones.size(); ++i) {
        KivaUiZoneDefinition& z = w.zones[i];
        // The flags limit the change to the first zone of each name.
        const bool title = !titleDone && z.system_name == "title_bar";
        const bool close = !closeDone && z.system_name == "btn_close";
        if (!title && !close) continue;
        // A zone beyond the end of `from` starts from its present rectangle, which must then still
        // be the one it had at `fromWidth`.
        const sf::FloatRect start = i < from.size() ? from[i] : sf::FloatRect(z.x, z.y, z.w, z.h);
        if (title) {
            z.w = std::max(start.width + change, 0.f);
            titleDone = true;
        } else {
            // Within its own height of the right edge (where the standard
            // button stands, 8 px in) it belongs to that edge; placed
            // elsewhere it stays put.
            if (fromWidth - (start.left + start.width) <= start.height)
                z.x = start.left + change;
            else
                z.x = std::clamp(start.left, 0.f, std::max(w.width - start.width, 0.f));
            primaryClickAction(z) = KivaUiStandardAction::close;
            closeDone = true;
        }
    }
}

// Both indices must be valid, as they are not checked here.
bool zonePickOrderLess(sf::Vector2f origin, const KivaUiWindowSettingsEditor& e, int a, int b) {
    const auto distance = [&](int i) {
        const KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(i)];
        // Measured from the zone's centre, with sides counted as at least 4: a zone at x 10 with
        // no width has its centre at 12. The origin moves the zone into the coordinates of the
        // marquee's start.
        const float cx = origin.x + z.x + std::max(z.w, 4.f) / 2.f - e.marqueeStart.x;
        const float cy = origin.y + z.y + std::max(z.h, 4.f) / 2.f - e.marqueeStart.y;
        // The squared distance gives the same order as the distance, so no root is needed.
        return cx * cx + cy * cy;
    };
    const float da = distance(a), db = distance(b);
    // The index settles equal distances, so two different zones never compare as equal and sorting
    // gives a definite order.
    return da < db || (da == db && a < b);
}
