// Which part of the window settings dialog sees an event: the preview's
// popups, the open overlay, the splitters, the wheel, a running drag, the
// drop-down, the text field and last the page under a press.
#include "base/logical_screen.hpp"
#include "base/event_pointer.hpp"
#include "platform/input_checks.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"
#include "tools/ui_editor/dialogs/spacing_dialog.hpp"
#include "tools/ui_editor/inspector/colour_targets.hpp"
#include "tools/ui_editor/dialogs/default_hotkey_capture.hpp"
#include "tools/ui_editor/depend_strip.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/inspector/graphic_targets.hpp"
#include "tools/ui_editor/dialogs/hint_dialog.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/languages/translations_dialog.hpp"
#include "tools/ui_editor/languages/language_scan.hpp"
#include "tools/ui_editor/main_tab.hpp"
#include "tools/ui_editor/inspector/picker_results.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/preview_input.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/settings_dialog_routing.hpp"
#include "tools/ui_editor/settings_drags.hpp"
#include "tools/ui_editor/tab_page_edit.hpp"
#include "tools/ui_editor/inspector/ref_picker_setups.hpp"
#include "tools/ui_editor/window_preview_draw.hpp"
#include "tools/ui_editor/window_save.hpp"
#include "tools/ui_editor/window_settings_seams.hpp"
#include "tools/ui_editor/zone_copies.hpp"
#include "tools/ui_editor/zone_layout_ops.hpp"
#include "tools/ui_editor/zone_list_ops.hpp"
#include "tools/ui_editor/zones_tab_input.hpp"
#include "ui/runtime/editor_preview_states.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tabs/tab_strip_layout.hpp"
#include "widgets/list_box.hpp"
#include "widgets/resize_handles.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/widget_clock.hpp"

#include <algorithm>

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace {

using Kind = KivaInputKind;

// The caller gets a reference it can edit in place. A column index inside columnFilterFields picks
// that column's own field; any other index, such as -1 or one past the end after columns went
// away, falls back to the table's general filterField.
KivaTextField& focusedFilterField(KivaUiListZoneScrollState& s) {
    const int c = s.activeFilterColumn;
    if (c >= 0 && c < static_cast<int>(s.columnFilterFields.size()))
        return s.columnFilterFields[static_cast<std::size_t>(c)];
    return s.filterField;
}

// An open table filter of the preview owns the keyboard; an editor field
// being typed into closes them all.
bool routePreviewTableFilters(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event) {
    // The filters live in the runtime's table states, so without a runtime there is nothing to
    // type into.
    if (!e.runtime) return false;
    KivaUiListScrollStateMap& states = editorPreviewTableStates(*e.runtime);
    if (e.activeFieldId != 0) {
        for (auto& entry : states) entry.second.previewFilterOpen = false;
        return false;
    }
    if (event.kind != Kind::TextEntered && event.kind != Kind::KeyPressed) return false;
    // More than one table may have its filter open, so the one with the smallest key is chosen.
    // That makes the choice independent of the order in which the map is walked: with "b" and "a"
    // both open, "a" gets the typing whichever comes first.
    const std::string* first = nullptr;
    for (const auto& [key, state] : states)
        if (state.previewFilterOpen && (!first || key < *first)) first = &key;
    if (!first) return false;
    KivaUiListZoneScrollState& state = states[*first];
    // Escape closes only the chosen table's filter, so with two open a second Escape is needed for
    // the other. Since the key counts as taken, the first one does not go on to close the dialog.
    if (isKeyPress(event, sf::Keyboard::Escape)) {
        state.previewFilterOpen = false;
        return true;
    }
    const sf::Font* font = defaultFontOf(e, nullptr);
    KivaTextField& field = focusedFilterField(state);
    if (event.kind == Kind::TextEntered)
        typeIntoTextField(field, event.unicode, {}, 240.f, 12, font);
    else
        handleTextFieldKey(field, event, false, {}, 240.f, 12, font);
    // Keys and characters are taken even when the field had no use for them. Otherwise an arrow
    // key typed in a filter would go on to routeDropdownAndKeys and could move the selected zones.
    return true;
}

// Runs the tab pages dialog, then acts on its numeric result. It returns true whatever happened,
// so while this dialog is open no later stage of handleWindowSettingsEvent sees the event. Without
// a runtime the tab states come from the editor's own store.
bool routeTabsDialog(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p, const sf::FloatRect& d,
                     const sf::Font* font) {
    KivaUiTabsDialog& dialog = e.tabPagesDialog;
    static const std::vector<KivaUiWindowDefinition> noWindows;
    const int zone = dialog.zoneIndex;
    const int result = handleTabsDialogEvent(
        dialog, e.runtime ? e.runtime->tabStates : e.ownTabStates, event, p.x, p.y, d, font,
        e.profileWindows ? *e.profileWindows : noWindows, e.workingWindow.system_name,
        "editor:" + e.workingWindow.system_name,
        zoneIndexValid(e, zone) ? e.workingWindow.zones[static_cast<std::size_t>(zone)].system_name : std::string());
    // The dialog handled its event even for an index that fits no zone, with an empty zone name.
    // The code below writes into the zone list, so it must not run with such an index.
    if (!zoneIndexValid(e, zone)) return true;
    KivaUiWindowDefinition& w = e.workingWindow;
    KivaUiZoneDefinition& host = w.zones[static_cast<std::size_t>(zone)];
    // Result 3 puts back both the host zone and the window's size and minimum size. The zone alone
    // would not do, because growTabHostToFit below is handed the window as well as the host. The
    // four stored values are width, height, minimum width and minimum height, in that order.
    if (result == 3) {
        host = dialog.originalZone;
        w.width = dialog.originalWindowSize[0];
        w.height = dialog.originalWindowSize[1];
        w.min_w = dialog.originalWindowSize[2];
        w.min_h = dialog.originalWindowSize[3];
    } else if (result == 1 || result == 2) {
        // Result 1 first rebuilds the host zone from the dialog's contents, while result 2 leaves
        // the zone as it is. Both then go through the fitting step, which needs a font to measure
        // the tab labels and is skipped without one.
        if (result == 1) host = buildEditedTabHostZone(dialog);
        const sf::Font* measureFont = defaultFontOf(e, font);
        if (measureFont)
            growTabHostToFit(host, w, e.profileWindows, tabMeasureWithFont(measureFont), e.contentLanguage);
    }
    return true;
}

// Passes the event to the zone menu and carries out a choice it made. The return value is the
// menu's own answer, so an event can lead to a choice and still be reported as the menu reported
// it.
bool routeZoneContextMenu(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p) {
    KivaPopupMenu& menu = e.contextMenu;
    if (!menu.open) return false;
    const bool taken = handlePopupMenuEvent(menu, event, p.x, p.y);
    if (menu.chosenId >= 0) {
        const int id = menu.chosenId;
        // The choice is copied and cleared before it is applied, so the same choice cannot be
        // applied again by the next event.
        menu.chosenId = menu.chosenIndex = -1;
        const std::size_t before = e.workingWindow.zones.size();
        applyZoneContextMenuChoice(e, id);
        // Only a changed number of zones counts here. A menu choice that edits a zone, or puts the
        // zones in another order, leaves the count alone and so skips this call.
        if (e.workingWindow.zones.size() != before) forgetClickSyncOnZoneListChange(e);
    }
    return taken;
}

// Serves the text field's own popup menu and does nothing while that is closed. The wrap width is
// the field's width less 8, but at least 8, so a very narrow field still gives a positive width.
bool routeTextFieldMenu(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p,
                        const sf::Font* font) {
    if (!e.fieldEditor.contextMenu.open) return false;
    return handleTextFieldMenuClick(e.fieldEditor, event, p.x, p.y, e.fieldEditor.multiline, editorFieldFilter(e),
                                    std::max(e.activeFieldRect.width - 8.f, 8.f), 12, font);
}

// Finds the one area under the pointer that should scroll. A multiline field being edited comes
// first, then the open drop-down, then the columns of the active tab and last the preview. A false
// result lets the event go on to the later stages, as happens when the area has nothing to scroll.
bool routeWheel(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p, const sf::FloatRect& d,
                const sf::Font* font) {
    const float delta = event.wheelDelta;
    if (e.activeFieldId != 0 && e.fieldEditor.multiline && e.activeFieldRect.contains(p) &&
        scrollTextFieldByWheel(e.fieldEditor, delta, e.activeFieldRect, 12, font))
        return true;
    if (!d.contains(p)) return false;
    if (e.dropdown.open) {
        if (scrollListBoxByWheel(e.dropdown, delta, p.x, p.y)) return true;
        // Over the open list or the box it hangs from, the wheel is taken even when the list
        // cannot move further. Otherwise the column behind the list would start to scroll at the
        // list's end.
        if (listBoxRect(e.dropdown).contains(p) || e.dropdown.anchorRect.contains(p)) return true;
    }
    const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(d));
    const sf::FloatRect preview = previewColumnRect(c);
    if (c.isMainTab) {
        if (leftColumnsRect(c).contains(p)) {
            // The content height depends on the window being edited, so the range is brought up to
            // date before the wheel moves it.
            resizeScrollRange(e.mainRowsScroll, mainTabContentHeight(e.workingWindow),
                              std::max(leftColumnsRect(c).height - 60.f, 0.f));
            return scrollRangeByWheel(e.mainRowsScroll, delta, 24.f);
        }
    } else {
        const KivaDependKeyStrip strip = buildDependPreviewStrip(c, e.workingWindow, font);
        // The strip only takes the wheel if it has keys and actually moves. If not, the event goes
        // on to the tests below instead of being swallowed.
        if (!strip.keys.empty() && strip.row.contains(p)) {
            updateDependPreviewScroll(e, c, font);
            if (scrollRangeByWheel(e.dependStripScroll, delta, 40.f)) return true;
        }
        const sf::FloatRect list = zoneListRect(e, c);
        if (list.contains(p)) {
            updateZoneListScroll(e, list);
            return scrollRangeByWheel(e.zoneListScroll, delta, 20.f);
        }
        const sf::FloatRect inspector = inspectorColumnRect(c);
        if (inspector.contains(p)) {
            static const KivaUiZoneDefinition kDefault;
            // The bar's range depends on the selected zone, so it is refreshed first. Without a
            // valid selection a default zone is measured in its place, which spares the code below
            // a separate empty case.
            updateZoneListScrollBar(e,
                                    zoneIndexValid(e, e.selectedZone)
                                        ? e.workingWindow.zones[static_cast<std::size_t>(e.selectedZone)]
                                        : kDefault,
                                    inspector);
            if (!scrollBarCanScroll(e.inspectorScrollBar)) return false;
            // A positive delta lowers the offset, 24 for each wheel step: from 60, a delta of 1
            // gives 36 and a delta of -1 gives 84. The clamp then holds the result within the
            // range just computed. Unlike scrollPreviewByWheel, this branch reports the event as
            // taken even at the end of the range.
            e.inspectorScrollBar.offset -= delta * 24.f;
            clampScrollBar(e.inspectorScrollBar);
            return true;
        }
    }
    if (preview.contains(p))
        return forwardWheelToPerksZones(e, preview, p, delta) || scrollPreviewByWheel(e, delta, preview);
    return false;
}

// Each handler returns false at once when its own drag is not running, so the order only matters
// if two drags' states are set together. The running one usually takes unrelated events too, which
// keeps a drag from being disturbed by the stages after this one.
bool routeDrags(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p, const sf::FloatRect& d) {
    if (dragPreviewScrollBars(e, event, d)) return true;
    if (e.activeTab == KivaSettingsTab::zones &&
        dragInspectorScrollBar(e, event, inspectorColumnRect(layoutSettingsColumns(e, previewPanelRect(d)))))
        return true;
    if (handleWindowResizeDrag(e, event, p)) return true;
    if (handleFrameResizeDrag(e, event, p, d)) return true;
    if (handleZoneMoveDrag(e, event, p, d)) return true;
    return handleMarqueeDrag(e, event, p, d);
}

// 0 not taken and go on, 1 taken, 2 go on to the events other than presses.
int routeDropdownAndKeys(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p) {
    if (e.dropdown.open && event.kind == Kind::MouseMoved) {
        // Code 2 makes the caller skip routeActiveField, so this move highlights a row and does
        // not extend a text selection behind the list. It can still reach a running zone list
        // drag.
        hoverListBox(e.dropdown, p.x, p.y);
        return 2;
    }
    if (isKeyPress(event, sf::Keyboard::Escape)) {
        if (!e.dropdown.open) return 0;
        // Closing with Escape remembers which drop-down was open, where it was and what was
        // selected. With dropdownFocusType set, the Up and Down keys below go on stepping through
        // its choices while the list is closed.
        e.dropdownFocusType = e.dropdownOpenType;
        e.dropdownFocusRect = e.dropdown.anchorRect;
        e.dropdownFocusIndex = e.dropdown.selected;
        closeListBox(e.dropdown);
        e.dropdownOpenType = 0;
        return 1;
    }
    if (event.kind != Kind::KeyPressed) return 0;
    if (e.dropdown.open) {
        const KivaListBoxHit hit = handleListBoxEvent(e.dropdown, event, p.x, p.y);
        // Code 4 with a valid row finishes the choice, and code 3 means the list used the key
        // without one. After any other code the key goes on to the arrow handling and then to the
        // text field.
        if (hit.code == 4 && hit.row >= 0) {
            finishPickerSelection(e, hit.row);
            return 1;
        }
        if (hit.code == 3) return 1;
    }
    const bool up = event.key == sf::Keyboard::Up, down = event.key == sf::Keyboard::Down;
    if (e.dropdownFocusType != 0 && (up || down)) {
        // The three values are filled in by the two calls, and both must succeed before anything
        // is applied. If the drop-down has no choices to step through, the key falls past this
        // block; the zones stay put even then, because the nudge below needs dropdownFocusType to
        // be 0.
        int count = 0, index = 0, next = 0;
        if (editorEnumChoiceState(e, e.dropdownFocusType, count, index) &&
            stepIndexWrapped(count, index, up ? -1 : 1, next)) {
            applyReferencePick(e, e.dropdownFocusType, next);
            e.dropdownFocusIndex = next;
            return 1;
        }
    }
    // Arrow keys move the selected zones by one unit, but only when nothing else could want them:
    // no field being edited, no open or focused drop-down and no dialog on top. Dropping one of
    // these conditions would shift zones while the user is working elsewhere.
    if (e.activeTab == KivaSettingsTab::zones && e.activeFieldId == 0 && !e.dropdown.open && e.dropdownFocusType == 0 &&
        !hasOpenSubDialog(e)) {
        const int k = event.key;
        const float dx = k == sf::Keyboard::Left ? -1.f : k == sf::Keyboard::Right ? 1.f : 0.f;
        const float dy = k == sf::Keyboard::Up ? -1.f : k == sf::Keyboard::Down ? 1.f : 0.f;
        if (dx != 0.f || dy != 0.f) {
            moveSelectedZones(e, dx, dy, false);
            return 1;
        }
    }
    return 0;
}

// Covers the three scroll bars, a pending or running zone move and a frame resize. The splitter,
// marquee and zone list drags are not counted, so Escape in routeActiveField does not end those.
bool anyDragUnderway(const KivaUiWindowSettingsEditor& e) {
    return e.previewVScrollBar.dragging || e.previewHScrollBar.dragging || e.inspectorScrollBar.dragging ||
           e.zoneMoveActive || e.zoneDragPending || e.previewResizeMode != KivaPreviewResize::none;
}

// The text before a key or character, and the notice shown then.
struct FieldBefore {
    std::string text, notice;
};

// The typed text changed: the next value is under way, and the notice about
// the one before it is done (one the key itself gave stays).
void clearNoticeOnChange(KivaUiWindowSettingsEditor& e, const FieldBefore& before) {
    noteFieldTextChange(e, before.text, before.notice);
}

// Gives the keyboard, and a running text selection, to the field being edited. Presses are not
// handled here, since they have to be weighed against the field's button and the tabs first;
// routePress does that.
bool routeActiveField(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p,
                      const sf::Font* font) {
    if (e.activeFieldId == 0) return false;
    KivaTextField& f = e.fieldEditor;
    const sf::FloatRect r = activeFieldTextRect(e);
    const float wrap = std::max(r.width - 8.f, 8.f);
    if (event.kind == Kind::KeyPressed) {
        // routeDrags has already taken Escape for drags it can carry on with. What reaches this
        // point is a leftover state, such as a zone drag whose index is no longer valid, and the
        // key clears it while the field stays open with its text.
        if (event.key == sf::Keyboard::Escape && anyDragUnderway(e)) {
            endScrollBarDrag(e.previewVScrollBar);
            endScrollBarDrag(e.previewHScrollBar);
            endScrollBarDrag(e.inspectorScrollBar);
            e.zoneMoveActive = e.zoneDragPending = false;
            e.previewResizeMode = KivaPreviewResize::none;
            e.resizeHandle = 0;
            e.dragZoneIndex = -1;
            return true;
        }
        // Both strings are copied because the key handler edits the field's text in place.
        // Afterwards there would be nothing left to compare the new text with.
        const FieldBefore before{f.text, e.fieldNotice};
        const bool used = handleTextFieldKey(f, event, f.multiline, editorFieldFilter(e), wrap, 12, font);
        clearNoticeOnChange(e, before);
        // The field itself has no use for Tab: it always commits.
        if (event.key != sf::Keyboard::Tab) return used;
        commitEditorTextField(e);
        return true;
    }
    if (event.kind == Kind::TextEntered) {
        const FieldBefore before{f.text, e.fieldNotice};
        const bool used = typeIntoTextField(f, event.unicode, editorFieldFilter(e), wrap, 12, font);
        clearNoticeOnChange(e, before);
        return used;
    }
    if (f.dragSelecting) {
        // Positions are passed relative to the text's corner, and there is no test that the
        // pointer is still inside. A selection can therefore go on when the pointer leaves the
        // field, until the left button is released.
        if (event.kind == Kind::MouseMoved)
            return dragTextFieldSelection(f, p.x - r.left, p.y - r.top, r.width, r.height, 12, font);
        if (event.kind == Kind::MouseButtonReleased && event.button == 0) {
            endTextFieldSelectDrag(f);
            return true;
        }
    }
    return false;
}

// Tries the press on the parts lying on top first, then on the active field, and only then on the
// page itself. The commit in the middle is the dividing line: a press handled above it decides for
// itself whether the field is closed.
bool routePress(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p, const sf::FloatRect& d,
                const sf::Font* font, sf::Vector2u screen) {
    const int button = event.button;
    if (button == 0 || button == 1) {
        e.pressButton = button;
        e.screenSize = screen;
        if (routeTextFieldMenu(e, event, p, font)) return true;
    }
    const sf::FloatRect& field = e.activeFieldRect;
    if (button == 1 && e.activeFieldId != 0 && field.contains(p)) {
        const sf::FloatRect text = activeFieldTextRect(e);
        openTextFieldMenuAt(e.fieldEditor, p.x - text.left, p.y - text.top, text.width, text.height, p.x, p.y, screen.x,
                            screen.y, 12, font);
        return true;
    }
    if (button == 0) {
        if (!hasOpenSubDialog(e) && hitBottomBar(e, p.x, p.y, d, font) != 0) return true;
        for (const KivaSettingsTab tab : {KivaSettingsTab::window, KivaSettingsTab::zones}) {
            if (!settingsTabRect(d, tab).contains(p)) continue;
            commitEditorTextField(e);
            closeListBox(e.dropdown);
            // Both types are cleared with the list. A focus type left over from the old tab would
            // let Up and Down change a choice that is no longer shown.
            e.dropdownOpenType = e.dropdownFocusType = 0;
            if (tab == KivaSettingsTab::window) closeTabPageEditing(e);  // the main tab edits the window itself
            e.activeTab = tab;
            return true;
        }
        if (e.dropdown.open && pressOpenDropdown(e, p.x, p.y)) return true;
        if (e.activeFieldId != 0) {
            const KivaUiZoneDefinition* zone = selectedZoneDef(e);
            // This must pick the same target as activeFieldTextRect. If the two differed, the text
            // could be laid out beside a button that does not react, or run under one that does.
            // Both the target and the button are checked before the commit, while activeFieldId
            // still names the field.
            const int target = e.activeFieldId == 2 ? 1 : zone ? translationTargetOf(*zone, e.activeFieldId) : 0;
            if (target != 0 && translationButtonRect(field).contains(p)) {
                commitEditorTextField(e);
                openTranslationsDialog(e, target);
                return true;
            }
            if (field.contains(p)) {
                const sf::FloatRect text = activeFieldTextRect(e);
                pressTextFieldAt(e.fieldEditor, p.x - text.left, p.y - text.top, text.width, text.height, 12, font);
                return true;
            }
        }
    }
    // Left and right presses inside the active field have returned by now, so this press belongs
    // to something else and ends the edit. It comes before the layout and the click handlers, so
    // that these work after the typed value has been dealt with.
    commitEditorTextField(e);
    const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(d));
    const sf::FloatRect preview = previewColumnRect(c);
    if (preview.contains(p)) {
        // The bars are refreshed for the current window size before the hit test, so a press is
        // compared with where they belong now.
        updatePreviewScrollBars(e, preview, e.workingWindow.width, e.workingWindow.height);
        if (pressScrollBar(e.previewVScrollBar, p.x, p.y) || pressScrollBar(e.previewHScrollBar, p.x, p.y)) return true;
    }
    if (e.activeTab == KivaSettingsTab::zones) {
        if (inspectorColumnRect(c).contains(p) && pressInspectorScrollBar(e, p, inspectorColumnRect(c))) return true;
        if (handleZonesTabClick(e, event, p, d, font)) return true;
    } else if (handleMainTabClick(e, event, p, d, font)) {
        return true;
    }
    // A press on an empty part of the dialog still counts as taken, which keeps it from reaching
    // what lies behind. One outside the dialog is passed on.
    return d.contains(p);
}

}  // namespace

// The returned pointer leads into the runtime's own font map, so the caller must not delete it or
// keep it longer than that entry lives.
const sf::Font* defaultFontOf(const KivaUiWindowSettingsEditor& e, const sf::Font* fallback) {
    if (!e.runtime || !e.runtime->fonts) return fallback;
    const auto it = e.runtime->fonts->fonts.find("default");
    return it != e.runtime->fonts->fonts.end() ? &it->second : fallback;
}

sf::FloatRect translationButtonRect(const sf::FloatRect& field) {
    // The button is 24 wide and ends 2 before the field's right edge. For a field at left 100 with
    // width 200 it runs from 274 to 298.
    return {field.left + field.width - 26.f, field.top + 1.f, 24.f, 20.f};
}

sf::FloatRect translatedTextBox(const sf::FloatRect& field) {
    // The 28 taken off are the button's 26 from the right edge and a gap of 2. In a field from 100
    // to 300 the text ends at 272 and the button starts at 274. A change to the button's place has
    // to be matched here.
    return {field.left, field.top, std::max(field.width - 28.f, 8.f), field.height};
}

sf::FloatRect activeFieldTextRect(KivaUiWindowSettingsEditor& e) {
    const KivaUiZoneDefinition* zone = selectedZoneDef(e);
    // Field 2 has its target without a zone; the other fields need a selected zone to look theirs
    // up. A target of 0 means no button, and the text may use the whole box.
    const int target = e.activeFieldId == 2 ? 1 : zone ? translationTargetOf(*zone, e.activeFieldId) : 0;
    return target != 0 ? translatedTextBox(e.activeFieldRect) : e.activeFieldRect;
}

bool forwardWheelToPerksZones(KivaUiWindowSettingsEditor& e, const sf::FloatRect& preview, sf::Vector2f p,
                              float delta) {
    const sf::Vector2f origin = computePreviewScrollArea(preview, e.workingWindow.width, e.workingWindow.height,
                                                         e.previewHScrollBar.offset, e.previewVScrollBar.offset)
                                    .origin;
    for (const auto& z : e.workingWindow.zones) {
        if (!zoneKindIs(z.kind, KivaZoneKindTrait::perksPreview)) continue;
        const sf::FloatRect r = zonePreviewRect(z, origin);
        // The first matching zone in list order decides. If its panel does not scroll, later zones
        // under the same point are not tried, and the caller turns to the preview itself.
        if (r.contains(p)) return scrollPreviewPerksPanel(e, "editor:" + e.workingWindow.system_name, z, r, p, delta);
    }
    return false;
}

bool scrollPreviewByWheel(KivaUiWindowSettingsEditor& e, float delta, const sf::FloatRect& preview) {
    updatePreviewScrollBars(e, preview, e.workingWindow.width, e.workingWindow.height);
    const bool v = scrollBarCanScroll(e.previewVScrollBar), h = scrollBarCanScroll(e.previewHScrollBar);
    if (!v && !h) return false;
    const bool shift = widgetKeyHeld(sf::Keyboard::LShift) || widgetKeyHeld(sf::Keyboard::RShift);
    // Shift with only a vertical bar leaves no bar to move, so nothing scrolls. Without Shift the
    // horizontal bar is used only when the vertical one cannot scroll.
    KivaScrollBar* bar = !shift && v ? &e.previewVScrollBar : h ? &e.previewHScrollBar : nullptr;
    if (!bar) return false;
    const float before = bar->offset;
    bar->offset -= delta * 24.f;
    clampScrollBar(*bar);
    // Reports whether the preview really moved. At the end of the range the clamp restores the old
    // offset and the event is left for others.
    return bar->offset != before;
}

// The stages run from the topmost layer down, and the first to return true ends the routing. A new
// popup or dialog has to be placed before whatever it covers. True means the event is used up;
// false leaves it to the caller.
bool handleWindowSettingsEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, const sf::FloatRect& d,
                               const sf::Font* font, sf::Vector2u screen, sf::RenderWindow* window) {
    if (!e.isOpen) return false;
    const sf::Vector2f p = eventPointerPosition(event, window);
    if (handlePreviewEvent(e, event, p, d, font)) return true;
    if (routePreviewTableFilters(e, event)) return true;
    if (e.tabPagesDialog.open) return routeTabsDialog(e, event, p, d, font);
    fitTabHostsBeforeSave(e);
    // The limits follow the dialog's lower edge and are set on each event that gets this far, so
    // they are current before a later stage opens or handles a popup.
    e.popupBottomLimit = d.top + d.height;
    e.dropdown.bottomLimit = e.popupBottomLimit;
    if (handleSpacingDialogEvent(e, event, p.x, p.y, d, font)) return true;
    if (e.spacingDialogOpen) return false;  // modal: an event it does not use goes nowhere else
    if (handleClickSyncDialogEvent(e, event, p.x, p.y, d)) return true;
    if (e.hotkeyCaptureOpen && handleDefaultHotkeyCaptureEvent(e, event, editorPickerArea(d))) return true;
    if (e.refPickerOpen) {
        handleRefPickerEvent(e.refPicker, event, p.x, p.y, editorPickerArea(d), font);
        // The picker closes itself while handling an event, so an open flag that is now false
        // means it has just finished and its result is due. The event is taken either way,
        // including the one that closed it.
        if (!e.refPicker.open) applyRefPickerResult(e);
        return true;
    }
    if (handleEditorColorPickerEvent(e, event, p, editorPickerArea(d), font)) return true;
    if (handleEditorGraphicDialogEvent(e, event, p, editorPickerArea(d), font)) return true;
    if (handleTranslationsDialogEvent(e, event, p.x, p.y, d, font)) return true;
    if (handleZoneHintDialogEvent(e, event, p.x, p.y, d, font)) return true;
    if (routeZoneContextMenu(e, event, p)) return true;
    if (routeTextFieldMenu(e, event, p, font)) return true;
    if (handleSplitterDrag(e, event, p, previewPanelRect(d))) return true;
    if (event.kind == Kind::MouseWheel && routeWheel(e, event, p, d, font)) return true;
    if (routeDrags(e, event, p, d)) return true;
    // Code 1 ends the routing, 0 offers the event to the active field and 2 skips the field but
    // still reaches the tests below.
    const int keys = routeDropdownAndKeys(e, event, p);
    if (keys == 1) return true;
    if (keys == 0 && routeActiveField(e, event, p, font)) return true;
    if (event.kind != Kind::MouseButtonPressed) {
        if (e.activeTab == KivaSettingsTab::zones && e.listDragIndex >= 0 &&
            handleZoneListDrag(e, event, p, previewPanelRect(d)))
            return true;
        // Keys no stage used go on to the editor (Escape closes the dialog).
        if (event.kind == Kind::KeyPressed || event.kind == Kind::TextEntered) return false;
        // Moves, releases and unused wheel events over the dialog are swallowed, so what lies
        // behind it does not react to them.
        return d.contains(p);
    }
    return routePress(e, event, p, d, font, screen);
}

// Chooses the mouse cursor from what lies under the pointer, testing in the same layout that the
// event routing uses.
bool trackSettingsEditorPointer(KivaUiWindowSettingsEditor& e, sf::RenderWindow& window, const sf::FloatRect& d) {
    KivaCursorCache& cache = cursorCacheInstance();
    createSystemCursors(cache);
    // With a picker open, or a zone move or frame resize under way, nothing is hit-tested and the
    // cursor is set to type 0. The result is then false.
    if (!e.isOpen || e.refPickerOpen || e.colorPickerOpen || e.zoneMoveActive || e.zoneDragPending ||
        e.previewResizeMode != KivaPreviewResize::none) {
        setMouseCursorType(cache, window, 0);
        return false;
    }
    const sf::Vector2i m = logicalMousePosition(window);
    const sf::Vector2f p(static_cast<float>(m.x), static_cast<float>(m.y));
    const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(d));
    int type = 0;
    // A running splitter drag keeps its cursor even when the pointer runs ahead of the divider,
    // where the hit test alone would lose it.
    if (e.splitterDrag != 0 || hitColumnSplitter(p, c) != 0) {
        type = 1;  // the left-right resize cursor
    } else if (e.activeTab == KivaSettingsTab::zones) {
        // A table's column divider in the preview takes drags, so it shows the resize cursor.
        const bool divider = previewColumnRect(c).contains(p) && previewTableDividerAt(e, p, settingsPreviewArea(e, d));
        type = divider ? 1 : selectedZoneHandleAt(e, p, d);
    } else if (e.workingWindow.type != KivaUiWindowType::game_area && previewColumnRect(c).contains(p)) {
        const KivaPreviewScrollArea a = settingsPreviewArea(e, d);
        if (a.viewport.contains(p))
            type = resizeHandleAt(
                {a.origin.x, a.origin.y, std::max(e.workingWindow.width, 20.f), std::max(e.workingWindow.height, 20.f)},
                p.x, p.y, 5.f);
    }
    return setMouseCursorType(cache, window, type);
}
