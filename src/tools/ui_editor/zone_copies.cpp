/*
 * Copies, cuts, pastes, duplicates and deletes zones of the settings editor's working window, with
 * applyZoneContextMenuChoice mapping menu choices to these operations. Copies pass through
 * uniqueCopyNames before they enter the window. Zones are addressed by index, so each change to
 * the list also updates geometrySnapshots at the same position, renumbers the zone order and drops
 * the click sync state. Code that adds another way to insert or remove zones has to do the same.
 */
#include "tools/ui_editor/zone_copies.hpp"

#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"
#include "tools/ui_editor/zone_layout_ops.hpp"
#include "ui/model/zone_presets.hpp"

#include <algorithm>
#include <functional>

namespace {

constexpr int kCopyNumbers = 9999;

// Descends into tab pages, so a name used by a zone nested at any depth counts as taken.
bool nameInZones(const std::vector<KivaUiZoneDefinition>& zones, const std::string& name) {
    for (const KivaUiZoneDefinition& z : zones) {
        if (z.system_name == name) return true;
        for (const KivaUiTabPage& page : z.tab_pages)
            if (nameInZones(page.zones, name)) return true;
    }
    return false;
}

// Duplicates are dropped so no zone is handled twice. Descending order lets a caller insert or
// erase at one index without shifting the smaller ones still to come.
std::vector<int> sortedUnique(std::vector<int> indices, bool descending) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (descending) std::reverse(indices.begin(), indices.end());
    return indices;
}

void insertSnapshot(KivaUiWindowSettingsEditor& e, std::size_t at, const KivaUiZoneDefinition& z) {
    // The snapshot list may be shorter than the zone list. With 2 snapshots and at = 4 it is first
    // filled with empty rectangles up to 4, since inserting past the end is not allowed.
    if (e.geometrySnapshots.size() < at) e.geometrySnapshots.resize(at);
    e.geometrySnapshots.insert(e.geometrySnapshots.begin() + static_cast<std::ptrdiff_t>(at),
                               sf::FloatRect(z.x, z.y, z.w, z.h));
}

// The pasted zones fitted, selected (the first primary) and numbered.
void finishPaste(KivaUiWindowSettingsEditor& e, const std::vector<int>& pasted) {
    fitZonesIntoWindow(e, pasted);
    e.selectedZones = pasted;
    // front() needs at least one index; both paste functions return early on an empty clipboard.
    e.selectedZone = e.selectionAnchor = pasted.front();
    renumberZoneOrder(e.workingWindow);
}

}  // namespace

bool zoneNameTaken(const KivaUiWindowDefinition& window, const std::string& name) {
    return nameInZones(window.zones, name);
}

// Names are tested against the window as it would be saved. For "ok" the result is "ok_copy", then
// "ok_copy_1", "ok_copy_2" and so on; an empty source starts from "zone_copy".
std::string makeZoneCopyName(const KivaUiWindowSettingsEditor& e, const std::string& source) {
    const KivaUiWindowDefinition saved = buildWindowForSave(e);
    const std::string base = (source.empty() ? std::string("zone") : source) + "_copy";
    if (!zoneNameTaken(saved, base)) return base;
    for (int n = 1; n <= kCopyNumbers; ++n) {
        std::string name = base + "_" + std::to_string(n);
        if (!zoneNameTaken(saved, name)) return name;
    }
    return source + "_copy_x";
}

std::string copyDisplayText(const std::string& text) { return text.empty() ? "copy" : text + "_copy"; }

void uniqueCopyNames(const KivaUiWindowSettingsEditor& e, KivaUiZoneDefinition& zone) {
    // A free name leaves the zone wholly unchanged, so a zone that was cut and pasted back keeps
    // its name and texts.
    if (!zoneNameTaken(buildWindowForSave(e), zone.system_name)) return;
    zone.system_name = makeZoneCopyName(e, zone.system_name);
    zone.display_name = copyDisplayText(zone.display_name);
    for (std::string* t : {&zone.display_name_texts.ru, &zone.display_name_texts.en})
        if (!t->empty()) *t += "_copy";
}

// A negative row appends at the end. With four zones, row 1 and two zones on the clipboard, the
// copies go to 2 and 3, in clipboard order.
void pasteZonesAfter(KivaUiWindowSettingsEditor& e, int row) {
    if (e.zoneClipboard.empty()) return;
    auto& zones = e.workingWindow.zones;
    int at = row < 0 ? static_cast<int>(zones.size()) : std::clamp(row + 1, 0, static_cast<int>(zones.size()));
    std::vector<int> pasted;
    for (const KivaUiZoneDefinition& source : e.zoneClipboard) {
        KivaUiZoneDefinition copy = source;
        uniqueCopyNames(e, copy);
        zones.insert(zones.begin() + at, copy);
        insertSnapshot(e, static_cast<std::size_t>(at), copy);
        pasted.push_back(at++);
    }
    forgetClickSyncOnZoneListChange(e);
    finishPaste(e, pasted);
}

void pasteZonesAt(KivaUiWindowSettingsEditor& e, float x, float y) {
    if (e.zoneClipboard.empty()) return;
    // One offset, taken from the first clipboard zone, serves all, so the group keeps its layout.
    // Zones at (10, 10) and (40, 10) pasted at (100, 50) land at (100, 50) and (130, 50) before
    // fitting.
    const float dx = x - e.zoneClipboard.front().x, dy = y - e.zoneClipboard.front().y;
    std::vector<int> pasted;
    for (const KivaUiZoneDefinition& source : e.zoneClipboard) {
        KivaUiZoneDefinition copy = source;
        uniqueCopyNames(e, copy);
        copy.x += dx;
        copy.y += dy;
        e.workingWindow.zones.push_back(copy);
        insertSnapshot(e, e.workingWindow.zones.size() - 1, copy);
        pasted.push_back(static_cast<int>(e.workingWindow.zones.size()) - 1);
    }
    forgetClickSyncOnZoneListChange(e);
    finishPaste(e, pasted);
}

// Returns the copy's index, or -1 for an invalid one, and leaves the selection to the caller.
int duplicateZone(KivaUiWindowSettingsEditor& e, int index, bool placeAtOrigin) {
    if (!zoneIndexValid(e, index)) return -1;
    auto& zones = e.workingWindow.zones;
    // Copied by value because the insertion below may reallocate the vector.
    KivaUiZoneDefinition copy = zones[static_cast<std::size_t>(index)];
    uniqueCopyNames(e, copy);
    if (placeAtOrigin) copy.x = copy.y = 0.f;
    zones.insert(zones.begin() + index + 1, copy);
    insertSnapshot(e, static_cast<std::size_t>(index) + 1, copy);
    renumberZoneOrder(e.workingWindow);
    forgetClickSyncOnZoneListChange(e);
    return index + 1;
}

// The menu acts on the whole selection if its zone belongs to it, otherwise on that zone alone.
// Source 2 yields no zones.
std::vector<int> contextZoneIndices(const KivaUiWindowSettingsEditor& e) {
    if (e.contextMenuSource == 2) return {};
    if (std::find(e.selectedZones.begin(), e.selectedZones.end(), e.contextMenuZone) != e.selectedZones.end())
        return validSelectedZoneIndices(e);
    if (zoneIndexValid(e, e.contextMenuZone)) return {e.contextMenuZone};
    return {};
}

void copyZonesToClipboard(KivaUiWindowSettingsEditor& e, const std::vector<int>& indices) {
    // The old content goes even when no index is valid. Zones are stored in list order, not in the
    // order they were selected.
    e.zoneClipboard.clear();
    for (const int i : sortedUnique(indices, false))
        if (zoneIndexValid(e, i)) e.zoneClipboard.push_back(e.workingWindow.zones[static_cast<std::size_t>(i)]);
}

void deleteZones(KivaUiWindowSettingsEditor& e, const std::vector<int>& indices) {
    auto& zones = e.workingWindow.zones;
    for (const int i : sortedUnique(indices, true)) {
        if (!zoneIndexValid(e, i)) continue;
        if (i < static_cast<int>(e.geometrySnapshots.size()))
            e.geometrySnapshots.erase(e.geometrySnapshots.begin() + i);
        zones.erase(zones.begin() + i);
    }
    // The selection falls on the nearest remaining zone: with five zones and zone 4 primary,
    // deleting 3 and 4 leaves three zones and selects 2.
    if (zones.empty())
        resetZoneSelection(e);
    else
        selectSingleZone(e, std::min(e.selectedZone, static_cast<int>(zones.size()) - 1));
    renumberZoneOrder(e.workingWindow);
    forgetClickSyncOnZoneListChange(e);
}

void applyZoneContextMenuChoice(KivaUiWindowSettingsEditor& e, int id) {
    switch (id) {
        case 0:
            copyZonesToClipboard(e, contextZoneIndices(e));
            break;
        case 1: {
            // The indices are taken once, because deleting changes the selection they come from.
            const std::vector<int> indices = contextZoneIndices(e);
            copyZonesToClipboard(e, indices);
            deleteZones(e, indices);
            break;
        }
        case 2:
            if (e.contextMenuSource == 0)
                pasteZonesAfter(e, e.contextMenuListIndex);
            else
                pasteZonesAt(e, e.contextMenuPoint.x, e.contextMenuPoint.y);
            break;
        case 3: {
            std::vector<int> copies;
            for (const int i : sortedUnique(contextZoneIndices(e), true)) {
                const int copy = duplicateZone(e, i, true);
                if (copy < 0) continue;
                // Each insertion pushes later copies down by one. Duplicating 1 and 3 runs from
                // the back: 3 gives copy 4, then 1 gives copy 2 and the 4 becomes 5.
                for (int& c : copies)
                    if (c >= copy) ++c;
                copies.push_back(copy);
            }
            if (copies.empty()) break;
            e.selectedZones = copies;
            // Working backwards, the last copy made is the topmost, and it becomes the primary
            // zone.
            e.selectedZone = e.selectionAnchor = copies.back();
            break;
        }
        default:
            break;
    }
}
