/*
 * Turns toolbar operations, the spacing dialog's gap and drag deltas into new zone rectangles.
 * Each operation reads zones into plain rectangles, lets the shared geometry helpers change those,
 * and copies the results back by index. The alignment and spacing operations end by clamping all
 * zones of the window, while group moves limit the delta beforehand. Nothing here adds, removes or
 * reorders zones, so selection indices stay valid throughout.
 */
#include "tools/ui_editor/zone_layout_ops.hpp"

#include "tools/ui_editor/layout_geometry.hpp"
#include "ui/model/profile_values.hpp"

#include <algorithm>

namespace {

// One record per zone in list order, so a zone index also addresses its record.
std::vector<KivaLayoutRect> layoutRecords(const KivaUiWindowDefinition& w) {
    std::vector<KivaLayoutRect> list;
    list.reserve(w.zones.size());
    for (const KivaUiZoneDefinition& z : w.zones) list.push_back({z.x, z.y, z.w, z.h, z.order});
    return list;
}

KivaResizeLimits windowLimits(const KivaUiWindowDefinition& w) {
    KivaResizeLimits l;
    l.minWidth = l.minHeight = 4.f;
    l.maxWidth = l.maxHeight = kMaxZoneSize;
    l.boundsWidth = w.width;
    l.boundsHeight = w.height;
    return l;
}

sf::FloatRect zoneRect(const KivaUiZoneDefinition& z) { return {z.x, z.y, z.w, z.h}; }

void setZoneRect(KivaUiZoneDefinition& z, const sf::FloatRect& r) {
    z.x = r.left;
    z.y = r.top;
    z.w = r.width;
    z.h = r.height;
}

}  // namespace

void applyLayoutOp(KivaUiWindowSettingsEditor& e, int op) {
    // 1 to 6 align, 7 and 8 match a size, 9 and 10 distribute, 11 and 12 pack. For example, op 10
    // distributes with the vertical flag false.
    if (op < 1 || op > 12) return;
    const std::vector<int> sel = validSelectedZoneIndices(e);
    // The primary zone is the reference for aligning and matching, so it has to be part of the
    // selection.
    if (sel.size() < 2 || std::find(sel.begin(), sel.end(), e.selectedZone) == sel.end()) return;
    std::vector<KivaLayoutRect> list = layoutRecords(e.workingWindow);
    if (op <= 6)
        alignLayoutRects(list, sel, e.selectedZone, op - 1);
    else if (op <= 8)
        matchLayoutRectSize(list, sel, e.selectedZone, op == 8);
    else if (op <= 10)
        distributeLayoutRects(list, sel, op == 9);
    else
        spaceLayoutRects(list, sel, op == 11, 0.f);
    for (const int i : sel) {
        const KivaLayoutRect& r = list[static_cast<std::size_t>(i)];
        setZoneRect(e.workingWindow.zones[static_cast<std::size_t>(i)], {r.x, r.y, r.w, r.h});
    }
    clampZoneRects(e);
}

void applySpacing(KivaUiWindowSettingsEditor& e, bool confirmed) {
    if (confirmed) {
        float gap = e.spacingValue;
        // Text without a leading number falls back to the previous spacing. A parsed -5 becomes 0
        // below.
        if (!readLeadingFloat(e.spacingField.text, gap)) gap = e.spacingValue;
        e.spacingValue = std::max(gap, 0.f);
        const std::vector<int> sel = validSelectedZoneIndices(e);
        std::vector<KivaLayoutRect> list = layoutRecords(e.workingWindow);
        spaceLayoutRects(list, sel, e.spacingVertical, e.spacingValue);
        for (const int i : sel) {
            KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(i)];
            // Only the position is written back; spacing leaves sizes alone.
            z.x = list[static_cast<std::size_t>(i)].x;
            z.y = list[static_cast<std::size_t>(i)].y;
        }
        clampZoneRects(e);
    }
    e.spacingDialogOpen = false;
}

void clampZoneRects(KivaUiWindowSettingsEditor& e) {
    const KivaResizeLimits limits = windowLimits(e.workingWindow);
    for (KivaUiZoneDefinition& z : e.workingWindow.zones) {
        sf::FloatRect r = zoneRect(z);
        // The size cap comes first, so the clamp places the rectangle with its final size.
        r.width = std::min(r.width, kMaxZoneSize);
        r.height = std::min(r.height, kMaxZoneSize);
        clampRectToBounds(r, limits);
        setZoneRect(z, r);
    }
}

void fitZonesIntoWindow(KivaUiWindowSettingsEditor& e, const std::vector<int>& indices) {
    // Both lists grow together, so rects[k] belongs to zone valid[k] even when bad indices were
    // skipped.
    std::vector<int> valid;
    std::vector<sf::FloatRect> rects;
    for (const int i : indices)
        if (zoneIndexValid(e, i)) {
            valid.push_back(i);
            rects.push_back(zoneRect(e.workingWindow.zones[static_cast<std::size_t>(i)]));
        }
    fitRectsIntoArea(windowLimits(e.workingWindow), rects);
    for (std::size_t k = 0; k < valid.size(); ++k)
        setZoneRect(e.workingWindow.zones[static_cast<std::size_t>(valid[k])], rects[k]);
}

void moveSelectedZones(KivaUiWindowSettingsEditor& e, float dx, float dy, bool fromDragStart) {
    const std::vector<int> sel = validSelectedZoneIndices(e);
    if (sel.empty()) return;
    std::vector<sf::FloatRect> rects;
    for (const int i : sel) {
        if (!fromDragStart) {
            rects.push_back(zoneRect(e.workingWindow.zones[static_cast<std::size_t>(i)]));
            continue;
        }
        if (i >= static_cast<int>(e.dragStartRects.size())) return;  // a zone without a start: nothing moves
        rects.push_back(e.dragStartRects[static_cast<std::size_t>(i)]);
    }
    // One limited delta serves the whole group, which keeps the distances between its zones. From
    // a drag start the delta is the total movement since then, not the last step.
    const sf::Vector2f d = clampMoveDelta(rects, dx, dy, e.workingWindow.width, e.workingWindow.height);
    for (std::size_t k = 0; k < sel.size(); ++k) {
        KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(sel[k])];
        z.x = rects[k].left + d.x;
        z.y = rects[k].top + d.y;
    }
}
