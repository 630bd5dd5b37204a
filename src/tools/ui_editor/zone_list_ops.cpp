/*
 * Changes the zone list of the edited window and keeps everything that refers to zones by index in
 * step with it. Adding, deleting and moving a zone follow one pattern: change the zones and their
 * geometry snapshots at the same index, fix the selection, renumber the order, then drop the click
 * sync state. The rest works from the resulting selection: the alignment toolbar enables its
 * buttons by selection size, and the context menu stores where it was opened before it is shown.
 */
#include "tools/ui_editor/zone_list_ops.hpp"

#include "tools/ui_editor/dialogs/spacing_dialog.hpp"
#include "tools/ui_editor/align_icons.hpp"

#include "base/localisation.hpp"
#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"
#include "tools/ui_editor/zone_copies.hpp"
#include "tools/ui_editor/zone_layout_ops.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tabs/tab_strip_layout.hpp"
#include "widgets/fonts.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/tab_strip.hpp"
#include "widgets/text_field_view.hpp"

#include <algorithm>
#include <cmath>

namespace {

sf::FloatRect geometryOf(const KivaUiZoneDefinition& z) { return {z.x, z.y, z.w, z.h}; }

// Shared ending of both add commands. The zone is taken by value because its geometry is read for
// the snapshot before it is moved into the list.
void appendAndSelect(KivaUiWindowSettingsEditor& e, KivaUiZoneDefinition zone) {
    auto& zones = e.workingWindow.zones;
    // Snapshots stay index-parallel: a shorter list first grows to the zones.
    if (e.geometrySnapshots.size() < zones.size()) e.geometrySnapshots.resize(zones.size());
    // The position is the zone count before the append, which is the index the new zone is about
    // to get.
    e.geometrySnapshots.insert(e.geometrySnapshots.begin() + static_cast<std::ptrdiff_t>(zones.size()),
                               geometryOf(zone));
    zones.push_back(std::move(zone));
    selectSingleZone(e, zoneCount(e.workingWindow) - 1);
    renumberZoneOrder(e.workingWindow);
    forgetClickSyncOnZoneListChange(e);
}

// The field least is the smallest selection that enables the button, and groupEnd puts a separator
// after it.
struct ToolbarButton {
    const char* key;
    const char* text;
    std::size_t least;
    bool groupEnd;
};

// The row number plus one is the button's id, so the order here must match the operation numbers
// of applyLayoutOp and the two spacing ids, 13 and 14. Distributing needs three zones because the
// outer two leave something in between to place.
const ToolbarButton kToolbar[kAlignToolCount] = {
    {"ui.editor.zones.align.left", "Выровнять по левому краю", 2, false},
    {"ui.editor.zones.align.right", "Выровнять по правому краю", 2, false},
    {"ui.editor.zones.align.top", "Выровнять по верхнему краю", 2, false},
    {"ui.editor.zones.align.bottom", "Выровнять по нижнему краю", 2, false},
    {"ui.editor.zones.align.center_h", "Выровнять по центру по горизонтали", 2, false},
    {"ui.editor.zones.align.center_v", "Выровнять по центру по вертикали", 2, true},
    {"ui.editor.zones.match.width", "Одинаковая ширина", 2, false},
    {"ui.editor.zones.match.height", "Одинаковая высота", 2, true},
    {"ui.editor.zones.distribute.v", "Распределить по вертикали", 3, false},
    {"ui.editor.zones.distribute.h", "Распределить по горизонтали", 3, true},
    {"ui.editor.zones.pack.v", "Упаковать по вертикали", 2, false},
    {"ui.editor.zones.pack.h", "Упаковать по горизонтали", 2, true},
    {"ui.editor.zones.space.v", "Интервал по вертикали…", 2, false},
    {"ui.editor.zones.space.h", "Интервал по горизонтали…", 2, false}};

}  // namespace

// Exchanges two list places rather than shifting the zones between them. Both indices must be
// valid, so moving the first zone up or the last one down does nothing.
void moveSelectedZone(KivaUiWindowSettingsEditor& e, int delta) {
    const int from = e.selectedZone, to = from + delta;
    if (!zoneIndexValid(e, from) || !zoneIndexValid(e, to) || from == to) return;
    auto& zones = e.workingWindow.zones;
    std::swap(zones[static_cast<std::size_t>(from)], zones[static_cast<std::size_t>(to)]);
    const auto snapshots = static_cast<int>(e.geometrySnapshots.size());
    // With a shorter snapshot list, one of the two places may have no snapshot; then neither is
    // touched.
    if (from < snapshots && to < snapshots)
        std::swap(e.geometrySnapshots[static_cast<std::size_t>(from)],
                  e.geometrySnapshots[static_cast<std::size_t>(to)]);
    e.selectedZone = to;
    // Selected indices follow their zones. Moving zone 2 to place 1 turns a selection of 1 and 2
    // into 2 and 1, and a selection of 2 alone into 1.
    for (int& i : e.selectedZones) i = i == from ? to : i == to ? from : i;
    if (e.selectionAnchor == from)
        e.selectionAnchor = to;
    else if (e.selectionAnchor == to)
        e.selectionAnchor = from;
    renumberZoneOrder(e.workingWindow);
    forgetClickSyncOnZoneListChange(e);
}

void moveZoneTo(KivaUiWindowSettingsEditor& e, int from, int to) {
    const int count = zoneCount(e.workingWindow);
    // The insertion index counts gaps in the list before the removal, so count means the end. The
    // gaps right before and right after the zone would leave it where it is.
    if (from < 0 || to < 0 || from >= count || to > count || from == to || to == from + 1) return;
    auto& zones = e.workingWindow.zones;
    KivaUiZoneDefinition zone = std::move(zones[static_cast<std::size_t>(from)]);
    zones.erase(zones.begin() + from);
    const bool hadSnapshot = from < static_cast<int>(e.geometrySnapshots.size());
    sf::FloatRect snapshot;
    if (hadSnapshot) {
        snapshot = e.geometrySnapshots[static_cast<std::size_t>(from)];
        e.geometrySnapshots.erase(e.geometrySnapshots.begin() + from);
    }
    // Removing the zone shifted all later gaps down by one. In a list of four, moving zone 1 to
    // gap 4 inserts at 3, the end of the remaining three.
    if (from < to) --to;
    zones.insert(zones.begin() + to, std::move(zone));
    if (hadSnapshot) {
        // The snapshot list may be shorter than the target index, and an insert past its end would
        // be undefined.
        if (static_cast<int>(e.geometrySnapshots.size()) < to) e.geometrySnapshots.resize(static_cast<std::size_t>(to));
        e.geometrySnapshots.insert(e.geometrySnapshots.begin() + to, snapshot);
    }
    selectSingleZone(e, to);
    renumberZoneOrder(e.workingWindow);
    forgetClickSyncOnZoneListChange(e);
}

int addZoneToList(KivaUiWindowSettingsEditor& e) {
    const auto& zones = e.workingWindow.zones;
    KivaUiZoneDefinition zone;
    if (zones.empty()) {
        zone.w = zone.h = 50.f;
        zone.font_id = "default";
        zone.font_px = 14;
    } else {
        // The last zone serves as a template: its kind, size and look carry over, while its
        // display names, position and anchors do not.
        zone = zones.back();
        zone.display_name.clear();
        zone.display_name_texts = KivaLocalizedText{};
        zone.x = zone.y = 0.f;
    }
    // The count is taken before the append, so a window with three zones gets zone_3.
    zone.system_name = "zone_" + std::to_string(zones.size());
    zone.anchor_l = zone.anchor_r = zone.anchor_t = zone.anchor_b = KivaUiZoneAnchor{};
    appendAndSelect(e, std::move(zone));
    return zoneCount(e.workingWindow) - 1;
}

int addCloseButtonToList(KivaUiWindowSettingsEditor& e) {
    // Returns -1 and leaves the list alone when the window does not accept a close button.
    if (!canAddCloseButton(e.workingWindow)) return -1;
    appendAndSelect(e, makeCloseButtonZone(e.workingWindow.width));
    return zoneCount(e.workingWindow) - 1;
}

void deleteSelectedZone(KivaUiWindowSettingsEditor& e) {
    const int index = e.selectedZone;
    if (!zoneIndexValid(e, index)) return;
    auto& zones = e.workingWindow.zones;
    if (index < static_cast<int>(e.geometrySnapshots.size()))
        e.geometrySnapshots.erase(e.geometrySnapshots.begin() + index);
    zones.erase(zones.begin() + index);
    // The following zone slides into the freed index. Deleting index 2 of three zones selects 1,
    // and deleting the only zone gives -1.
    e.selectedZone = zones.empty() ? -1 : std::min(index, zoneCount(e.workingWindow) - 1);
    selectSingleZone(e, e.selectedZone);
    renumberZoneOrder(e.workingWindow);
    forgetClickSyncOnZoneListChange(e);
}

// The duplicate's index comes from duplicateZone; on -1 the selection and the click sync state
// stay as they were.
int copySelectedZone(KivaUiWindowSettingsEditor& e) {
    if (!zoneIndexValid(e, e.selectedZone)) return -1;
    const int copy = duplicateZone(e, e.selectedZone, true);
    if (copy >= 0) {
        selectSingleZone(e, copy);
        forgetClickSyncOnZoneListChange(e);
    }
    return copy;
}

bool isZoneSelected(const KivaUiWindowSettingsEditor& e, int index) {
    return std::find(e.selectedZones.begin(), e.selectedZones.end(), index) != e.selectedZones.end();
}

// Adding a zone makes it the primary one. Removing the primary zone hands that role to the last
// remaining entry, or to none. The anchor moves to the toggled zone in both cases.
void toggleZoneInSelection(KivaUiWindowSettingsEditor& e, int index) {
    if (!zoneIndexValid(e, index)) return;
    auto& s = e.selectedZones;
    if (!isZoneSelected(e, index)) {
        s.push_back(index);
        e.selectedZone = e.selectionAnchor = index;
    } else {
        s.erase(std::remove(s.begin(), s.end(), index), s.end());
        if (e.selectedZone == index) e.selectedZone = s.empty() ? -1 : s.back();
        e.selectionAnchor = index;
    }
    normalizeZoneSelection(e);
}

void normalizeZoneSelection(KivaUiWindowSettingsEditor& e) {
    auto& s = e.selectedZones;
    s.erase(std::remove_if(s.begin(), s.end(), [&e](int i) { return !zoneIndexValid(e, i); }), s.end());
    // Sorting has to come before unique, which only removes neighbouring duplicates. The primary
    // zone is kept by index, so toggling 2 into 1 and 4 gives 1, 2, 4 with 2 still primary.
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
    if (s.empty())
        e.selectedZone = -1;
    else if (!isZoneSelected(e, e.selectedZone))
        e.selectedZone = s.back();
}

// Rebuilds the whole strip from the current selection and columns, so it can be called again
// whenever either has changed.
void buildAlignToolbar(KivaUiWindowSettingsEditor& e, const KivaSettingsColumns& c) {
    const std::size_t n = validSelectedZoneIndices(e).size();
    std::vector<KivaTabStripTab> tabs;
    for (int i = 0; i < kAlignToolCount; ++i) {
        const ToolbarButton& b = kToolbar[i];
        KivaTabStripTab tab;
        tab.id = i + 1;
        tab.iconPath = std::string(kAlignIconFolder) + alignToolIconFile(i + 1);
        tab.hintKey = b.key;
        tab.hintText = b.text;
        tab.enabled = n >= b.least;
        tab.separatorAfter = b.groupEnd;
        tabs.push_back(std::move(tab));
    }
    KivaTabStrip& strip = e.alignToolbar;
    setTabStripTabs(strip, std::move(tabs));
    // The strip starts where the preview column does, after the list and the inspector. With the
    // page at 0, a list of 200 and an inspector of 300 it starts at 516, or at 526 with the
    // inspector's scroll bar.
    strip.originX = 8.f + c.page.left + c.zoneListWidth + 8.f + (c.inspectorHasScroll ? 10.f : 0.f) + c.inspectorWidth;
    strip.originY = c.page.top - 36.f;
}

void runAlignToolbarButton(KivaUiWindowSettingsEditor& e, int id) {
    // The spacing buttons only open the dialog; applySpacing does the work once it is answered.
    // Other ids go to applyLayoutOp, which ignores those outside 1 to 12.
    if (id == 13 || id == 14) {
        openSpacingDialog(e, id);
        return;
    }
    applyLayoutOp(e, id);
}

// Copies the stored rectangle back without clamping it to the window, and keeps the snapshot so
// the revert can be repeated.
void revertSelectedZoneGeometry(KivaUiWindowSettingsEditor& e) {
    if (!zoneIndexValid(e, e.selectedZone)) return;
    const auto i = static_cast<std::size_t>(e.selectedZone);
    if (i >= e.geometrySnapshots.size()) return;
    KivaUiZoneDefinition& z = e.workingWindow.zones[i];
    const sf::FloatRect& s = e.geometrySnapshots[i];
    z.x = s.left;
    z.y = s.top;
    z.w = s.width;
    z.h = s.height;
}

// One zone on the clipboard is shown by its name, several by their number, and an empty clipboard
// leaves the bare word.
std::string pasteMenuLabel(const KivaUiWindowSettingsEditor& e) {
    const std::size_t n = e.zoneClipboard.size();
    if (n == 1) return tr("ui.editor.zones.ctx.paste", "Вставить") + " " + e.zoneClipboard.front().system_name;
    if (n >= 2) return tr("ui.editor.zones.ctx.paste_n", "Вставить зон:") + " " + std::to_string(n);
    return tr("ui.editor.zones.ctx.paste", "Вставить");
}

void zoneContextMenu(KivaUiWindowSettingsEditor& e, float x, float y, int source, int zone, float windowX,
                     float windowY) {
    // The origin of the menu is stored on the editor because the choice arrives later, as an id
    // alone. The window point is kept apart from x and y, which only place the menu itself.
    e.contextMenuSource = source;
    e.contextMenuZone = zone;
    e.contextMenuListIndex = source == 0 ? zone : -1;
    e.contextMenuPoint = {windowX, windowY};
    const bool canPaste = !e.zoneClipboard.empty();
    KivaPopupMenu r;
    const auto item = [&r](int id, std::string label, bool enabled) {
        KivaPopupMenuItem it;
        it.id = id;
        it.label = std::move(label);
        it.enabled = enabled;
        r.items.push_back(std::move(it));
    };
    // The ids are those of applyZoneContextMenuChoice. An empty place has no zone to copy, cut or
    // duplicate, so it offers only the paste, greyed out while the clipboard is empty.
    if (source == 0 || source == 1) {
        item(0, tr("ui.editor.zones.ctx.copy", "Копировать"), true);
        item(1, tr("ui.editor.zones.ctx.cut", "Вырезать"), true);
        item(2, pasteMenuLabel(e), canPaste);
        item(3, tr("ui.editor.zones.ctx.duplicate", "Сделать копию"), true);
    } else {
        item(2, pasteMenuLabel(e), canPaste);
    }
    r.x = x;
    r.y = y;
    r.areaWidth = e.screenSize.x;
    r.areaHeight = e.screenSize.y;
    r.minWidth = 188.f;  // rows, text and colours: the menu's own look
    openPopupMenu(e.contextMenu, std::move(r));
}
