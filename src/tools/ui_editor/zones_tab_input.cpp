/*
 * Turns a mouse press on the zones tab into a change of the editor state. A left press is offered
 * to one area after another in a fixed order, from the depend-key strip through the toolbar and
 * the list to the inspector and the preview, and the first area that claims the point ends the
 * search. A right press takes a separate path to the context menus. Rectangles are worked out
 * afresh for each press, and scroll state is updated before its offset is read. Drags are only
 * armed here, by storing their start point and flags.
 */
#include "tools/ui_editor/zones_tab_input.hpp"

#include "platform/input_event.hpp"
#include "tools/ui_editor/depend_strip.hpp"
#include "tools/ui_editor/editor_callbacks.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/preview_input.hpp"
#include "tools/ui_editor/settings_drags.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/tab_page_edit.hpp"
#include "tools/ui_editor/window_preview_draw.hpp"
#include "tools/ui_editor/zone_list_ops.hpp"
#include "tools/ui_editor/zones_tab_draw.hpp"
#include "ui/model/click_binding.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tabs/tab_host_input.hpp"
#include "ui/runtime/tabs/tab_state.hpp"
#include "ui/runtime/tabs/tab_strip_layout.hpp"
#include "ui/runtime/zone_font.hpp"
#include "widgets/fonts.hpp"
#include "widgets/resize_handles.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/tab_strip.hpp"
#include "widgets/widget_clock.hpp"
#include "world/item_catalog.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <optional>

namespace {

bool shiftHeld() { return widgetKeyHeld(sf::Keyboard::LShift) || widgetKeyHeld(sf::Keyboard::RShift); }
bool controlHeld() { return widgetKeyHeld(sf::Keyboard::LControl) || widgetKeyHeld(sf::Keyboard::RControl); }

// The list row under the pointer; the row's right end counts as inside.
int zoneListRowAt(KivaUiWindowSettingsEditor& e, const sf::FloatRect& list, sf::Vector2f p) {
    updateZoneListScroll(e, list);
    // Rows scrolled past the list's edge still have rectangles, so a point outside the list is
    // turned away first; otherwise it could hit a row that isn't visible.
    if (!list.contains(p)) return -1;
    const int count = static_cast<int>(e.workingWindow.zones.size());
    for (int i = 0; i < count; ++i) {
        const sf::FloatRect r = zoneListRowRect(e, list, i);
        if (p.x >= r.left && p.x <= r.left + r.width && p.y >= r.top && p.y < r.top + r.height) return i;
    }
    return -1;
}

// Selects the pressed row and arms a list drag in the same step. The index goes into zones
// unchecked, so it must be a valid row; the click handler passes it on only when zoneListRowAt
// didn't return -1.
void pressListRow(KivaUiWindowSettingsEditor& e, int i, sf::Vector2f p) {
    if (shiftHeld())
        selectZoneRange(e, i);
    else if (controlHeld())
        toggleZoneInSelection(e, i);
    else
        selectSingleZone(e, i);
    e.editedClickIndex = 0;
    e.inspectorScrollBar.offset = 0.f;
    KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(i)];
    if (zoneKindIs(z.kind, KivaZoneKindTrait::toggle)) syncEditedToggleState(e, z);
    if (zoneKindHasClickBindings(z.kind)) ensureDefaultClickBinding(z.clicks);
    // Drag and drop index both start at the pressed row and listDragActive stays false, so a press
    // alone doesn't count as a drag.
    e.listDragIndex = e.listDropIndex = i;
    e.listPressPoint = p;
    e.listDragX = p.x;
    e.listDragY = p.y;
    e.listDragActive = false;
}

// A press on a tab host's strip in the preview; true when the strip took it.
bool pressPreviewTabStrip(KivaUiWindowSettingsEditor& e, int m, const sf::FloatRect& rect, sf::Vector2f p) {
    if (!e.runtime) return false;
    const KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(m)];
    const std::string key = "editor:" + e.workingWindow.system_name;
    KivaUiTabStates& states = e.runtime->tabStates;
    const KivaUiTabHostHit hit =
        tabHostHitTest(*e.runtime, z, rect, p.x, p.y, tabMeasureWithFont(zoneFont(e.runtime->fonts, z)),
                       tabStripScroll(states, key, z.system_name), e.contentLanguage, e.profileWindows, key);
    const int pages = static_cast<int>(z.tab_pages.size());
    if (hit.kind == KivaUiTabHostPart::scrollBack || hit.kind == KivaUiTabHostPart::scrollForward) {
        scrollTabStrip(states, key, z.system_name, hit.kind == KivaUiTabHostPart::scrollBack ? -1.f : 1.f, pages);
        return true;
    }
    if (hit.kind != KivaUiTabHostPart::tab) return false;
    // A host that is already part of the selection only becomes its main zone, which keeps the
    // other zones selected.
    if (isZoneSelected(e, m))
        e.selectedZone = m;
    else
        selectSingleZone(e, m);
    setActiveTab(states, key, z.system_name, hit.page);
    return true;
}

std::optional<KivaItemInstance> previewItemFor(const KivaUiWindowSettingsEditor& e) {
    if (!e.itemCatalog || !e.itemCatalog->loaded) return std::nullopt;
    return previewItemOf(e.workingWindow);
}

// Tries the targets from the most specific down: the window's resize grip, the handles of the
// selected zone, the back button, the zones and last the bare preview. The order matters because
// they can overlap; a handle of the selected zone wins over another zone beneath it.
bool pressPreview(KivaUiWindowSettingsEditor& e, const KivaSettingsColumns& c, sf::Vector2f p) {
    const sf::FloatRect preview = previewColumnRect(c);
    KivaUiWindowDefinition& w = e.workingWindow;
    updatePreviewScrollBars(e, preview, w.width, w.height);
    const KivaPreviewScrollArea a =
        computePreviewScrollArea(preview, w.width, w.height, e.previewHScrollBar.offset, e.previewVScrollBar.offset);
    // The grip is a 10 by 10 square one unit beyond the window's bottom right corner. With origin
    // (50, 40) and a 200 by 100 window it covers x 251 to 261 and y 141 to 151.
    const sf::FloatRect grip(a.origin.x + w.width + 1.f, a.origin.y + w.height + 1.f, 10.f, 10.f);
    if (a.viewport.contains(p) && grip.contains(p)) {
        commitEditorTextField(e);
        e.windowResizeDrag = true;
        e.windowResizeStart = p;
        e.windowResizeOffset = {0.f, 0.f};
        return true;
    }
    if (zoneIndexValid(e, e.selectedZone)) {
        const KivaUiZoneDefinition& z = w.zones[static_cast<std::size_t>(e.selectedZone)];
        const int handle = resizeHandleAt(zonePreviewRect(z, a.origin), p.x, p.y, 5.f);
        if (handle != 0) {
            beginPreviewDrag(e, KivaPreviewResize::zone, p, a.origin, e.selectedZone, handle);
            return true;
        }
    }
    if (pressTabPageBackButton(e, p, preview)) return true;
    const std::optional<KivaItemInstance> item = previewItemFor(e);
    const int m = w.zones.empty() ? -1 : pickPreviewZoneAt(e, p, a, false, item ? &*item : nullptr);
    if (m >= 0) {
        const sf::FloatRect rect = zonePreviewRect(w.zones[static_cast<std::size_t>(m)], a.origin);
        // The strip is tried before the modifier keys, so Shift or Control on a tab still switches
        // the page. While a tab page is being edited the strip is passed over and the host is
        // treated like other zones.
        if (zoneKindIs(w.zones[static_cast<std::size_t>(m)].kind, KivaZoneKindTrait::tabHost) && !e.tabPageEditing &&
            pressPreviewTabStrip(e, m, rect, p))
            return true;
        if (shiftHeld()) {
            selectZoneRange(e, m);
        } else if (controlHeld()) {
            toggleZoneInSelection(e, m);
        } else {
            if (isZoneSelected(e, m))
                e.selectedZone = m;
            else
                selectSingleZone(e, m);
            const KivaUiZoneDefinition& pressed = w.zones[static_cast<std::size_t>(m)];
            // The table and the perks panel are offered the press in turn, and a move drag starts
            // only when both decline it.
            if (!handleTablePreviewPress(e, p, rect, m, 0) &&
                !handlePerksPanelPress(e, pressed, rect, p, "editor:" + w.system_name))
                beginZoneMoveDrag(e, p, a.origin, m);
        }
        return true;
    }
    if (preview.contains(p)) {
        resetZoneSelection(e);
        e.marqueeActive = true;
        e.marqueeStart = e.marqueeEnd = p;
        e.marqueeSelection.clear();
        return true;
    }
    // The list outside its rows, and the inspector while no valid zone is selected, have no action
    // here, yet the press counts as used.
    return zoneListRect(e, c).contains(p) || inspectorColumnRect(c).contains(p);
}

// The menu is told where it was opened: 0 for a list row, 1 for a zone in the preview, 2 for the
// bare preview. A press in the list, preview or inspector is used even where no menu opens.
bool rightPress(KivaUiWindowSettingsEditor& e, const KivaSettingsColumns& c, sf::Vector2f p) {
    const sf::FloatRect list = zoneListRect(e, c);
    if (list.contains(p)) {
        const int row = zoneListRowAt(e, list, p);
        if (row >= 0) zoneContextMenu(e, p.x, p.y, 0, row, 0.f, 0.f);
        return true;
    }
    const sf::FloatRect preview = previewColumnRect(c);
    if (preview.contains(p)) {
        KivaUiWindowDefinition& w = e.workingWindow;
        updatePreviewScrollBars(e, preview, w.width, w.height);
        const KivaPreviewScrollArea a = computePreviewScrollArea(preview, w.width, w.height, e.previewHScrollBar.offset,
                                                                 e.previewVScrollBar.offset);
        const int m = pickPreviewZoneAt(e, p, a, false);
        // Only a header cell keeps the zone menu away: it opens the column chooser.
        if (m >= 0) {
            const sf::FloatRect rect = zonePreviewRect(w.zones[static_cast<std::size_t>(m)], a.origin);
            if (previewTableHitAt(e, p, rect, m).kind == KivaUiTablePart::headerCell &&
                handleTablePreviewPress(e, p, rect, m, 1))
                return true;
        }
        zoneContextMenu(e, p.x, p.y, m >= 0 ? 1 : 2, m, p.x - a.origin.x, p.y - a.origin.y);
        return true;
    }
    return inspectorColumnRect(c).contains(p);
}

}  // namespace

// A strip without keys claims nothing, so the press can go on to the other areas. With keys its
// whole row uses the press, including the gaps between chips.
bool handleDependStripPress(KivaUiWindowSettingsEditor& e, sf::Vector2f p, const KivaSettingsColumns& c,
                            const sf::Font* font) {
    const KivaDependKeyStrip s = buildDependPreviewStrip(c, e.workingWindow, font);
    if (s.keys.empty() || !s.row.contains(p)) return false;
    commitEditorTextField(e);
    updateDependPreviewScroll(e, c, font);
    if (s.overflow && s.leftArrow.contains(p)) {
        scrollRangeByWheel(e.dependStripScroll, 1.f, 80.f);
        return true;
    }
    if (s.overflow && s.rightArrow.contains(p)) {
        scrollRangeByWheel(e.dependStripScroll, -1.f, 80.f);
        return true;
    }
    if (!s.chips.contains(p)) return true;
    // Walks the chips from the scrolled start and clips each to the visible part. With chips.left
    // 100, offset 30 and widths 50 and 60, the first chip spans 70 to 120 but only 100 to 120 can
    // be pressed, and the second starts at 124. A press at 122 falls in the 4 unit gap and flips
    // nothing.
    float x = s.chips.left - e.dependStripScroll.offset;
    for (std::size_t j = 0; j < s.keys.size(); ++j) {
        const float left = std::max(x, s.chips.left), right = std::min(x + s.widths[j], s.chips.left + s.chips.width);
        x += s.widths[j] + 4.f;
        if (p.x < left || p.x >= right) continue;
        bool& on = e.dependPreviewKeys[s.keys[j]];
        on = !on;
        // Toggle zones with the same entity follow the key, otherwise the preview could show the
        // key on and the toggle off.
        for (const KivaUiZoneDefinition& z : e.workingWindow.zones)
            if (zoneKindIs(z.kind, KivaZoneKindTrait::toggle) && z.entity_id == s.keys[j])
                setPreviewToggleState(e, z, on);
        break;
    }
    return true;
}

bool handleZonesTabClick(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p,
                         const sf::FloatRect& dialog, const sf::Font* font) {
    e.dropdownFocusType = 0;
    const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(dialog));
    if (event.button == 1) return rightPress(e, c, p);
    if (event.button != 0) return false;
    buildAlignToolbar(e, c);
    if (handleDependStripPress(e, p, c, font)) return true;
    const int tool = tabStripIdAt(e.alignToolbar, p.x, p.y);
    // A disabled button still uses the press, so it doesn't fall through to the areas tested
    // later.
    if (tool >= 1) {
        commitEditorTextField(e);
        const int index = tabStripIndexAt(e.alignToolbar, p.x, p.y);
        if (index >= 0 && e.alignToolbar.tabs[static_cast<std::size_t>(index)].enabled) runAlignToolbarButton(e, tool);
        return true;
    }
    if (layoutEditTabButton(e, c, font).contains(p)) {
        commitEditorTextField(e);
        int zone = -1, page = -1;
        if (selectedTabHostActivePage(e, zone, page)) openTabPageEditor(e, zone, page);
        return true;
    }
    const KivaZoneListButtons b = zoneListButtons(e, c);
    // Commits the text field before the caller acts, so pending text is settled before zones are
    // moved, added, copied or deleted.
    const auto button = [&](const sf::FloatRect& r) {
        if (!r.contains(p)) return false;
        commitEditorTextField(e);
        return true;
    };
    if (button(b.up)) {
        moveSelectedZone(e, -1);
        return true;
    }
    if (button(b.down)) {
        moveSelectedZone(e, 1);
        return true;
    }
    if (b.close.width > 0.f && button(b.close)) {
        addCloseButtonToList(e);
        return true;
    }
    if (button(b.add)) {
        addZoneToList(e);
        return true;
    }
    if (button(b.copy)) {
        copySelectedZone(e);
        return true;
    }
    if (button(b.remove)) {
        deleteSelectedZone(e);
        return true;
    }
    const sf::FloatRect list = zoneListRect(e, c);
    const int row = zoneListRowAt(e, list, p);
    if (row >= 0) {
        commitEditorTextField(e);
        pressListRow(e, row, p);
        return true;
    }
    const sf::FloatRect inspector = inspectorColumnRect(c);
    // Without a valid selected zone there is nothing to inspect, so the point goes to
    // pressPreview, as does a point outside the inspector column.
    if (!zoneIndexValid(e, e.selectedZone) || !inspector.contains(p)) return pressPreview(e, c, p);
    // The revert button takes a press only while the geometry has changed; at other times the same
    // spot belongs to the inspector's own click handling.
    if (selectedZoneGeometryChanged(e) && revertGeometryButtonRect(inspector, font).contains(p)) {
        commitEditorTextField(e);
        revertSelectedZoneGeometry(e);
        return true;
    }
    return handleZoneInspectorClick(e, event, p, inspector, dialog, font);
}
