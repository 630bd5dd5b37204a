/*
 * Places the window preview inside the dialog and records where its drags start. The scroll
 * mapping computed here turns window coordinates into screen ones through its origin, and the two
 * scroll bars in the editor carry the offsets it reads. The drag starters store the press and the
 * starting rectangles in the editor, so later steps can measure from the start instead of from the
 * previous step.
 */
#include "tools/ui_editor/preview_geometry.hpp"

#include "tools/ui_editor/inspector/editor_text_fields.hpp"

#include <algorithm>

namespace {

// Thickness of a scroll bar, taken off the viewport on the side where the bar lies.
constexpr float kBar = 10.f;

}  // namespace

sf::FloatRect previewPanelRect(const sf::FloatRect& r) {
    return {r.left + 8.f, r.top + 68.f, r.width - 16.f, r.height - 116.f};
}

// Offsets may be out of range, since they are clamped here. For a 200x190 window in a 300x200
// panel the content is 216x206: the height overflows, so the viewport narrows to 290x200,
// maxScroll is (0, 6), and the window is centred across with (290 - 200) / 2 = 45 px on its left.
KivaPreviewScrollArea computePreviewScrollArea(const sf::FloatRect& p, float cw, float ch, float sx, float sy) {
    KivaPreviewScrollArea a;
    a.panel = p;
    a.contentSize = {cw + 16.f, ch + 16.f};
    float vw = p.width, vh = p.height;
    // A bar along one axis costs room on the other, so too much height narrows the view. The half
    // pixel of slack keeps rounding from raising a bar.
    if (a.contentSize.y > p.height + 0.5f) vw = std::max(p.width - kBar, 24.f);
    if (a.contentSize.x > p.width + 0.5f) vh = std::max(p.height - kBar, 24.f);
    a.needH = a.contentSize.x > vw + 0.5f;
    a.needV = a.contentSize.y > vh + 0.5f;
    a.maxScroll = {a.needH ? a.contentSize.x - vw : 0.f, a.needV ? a.contentSize.y - vh : 0.f};
    a.scroll = {std::clamp(sx, 0.f, a.maxScroll.x), std::clamp(sy, 0.f, a.maxScroll.y)};
    // A scrolled axis starts after the 8 px margin and moves back by the offset; an axis that fits
    // is centred.
    a.origin = {a.needH ? p.left + 8.f - a.scroll.x : p.left + (vw - cw) / 2.f,
                a.needV ? p.top + 8.f - a.scroll.y : p.top + (vh - ch) / 2.f};
    a.viewport = {p.left, p.top, vw, vh};
    return a;
}

void updatePreviewScrollBars(KivaUiWindowSettingsEditor& e, const sf::FloatRect& p, float cw, float ch) {
    const KivaPreviewScrollArea a =
        computePreviewScrollArea(p, cw, ch, e.previewHScrollBar.offset, e.previewVScrollBar.offset);
    if (a.needV) {
        configureScrollBar(e.previewVScrollBar, false, {p.left + p.width - kBar, p.top, kBar, a.viewport.height},
                           a.contentSize.y, a.viewport.height);
    } else {
        // Resetting the bar also drops its old offset, so a window that fits again does not keep a
        // stale scroll.
        e.previewVScrollBar = {};
    }
    if (a.needH) {
        configureScrollBar(e.previewHScrollBar, true, {p.left, p.top + p.height - kBar, a.viewport.width, kBar},
                           a.contentSize.x, a.viewport.width);
    } else {
        e.previewHScrollBar = {};
    }
    // The content may have shrunk since the offset was set, so it is clamped after the new sizes
    // are in.
    clampScrollBar(e.previewVScrollBar);
    clampScrollBar(e.previewHScrollBar);
}

std::vector<sf::FloatRect> splitRowRects(float x, float y, float w, bool split) {
    if (!split) return {{x, y, w, 22.f}};
    const float d = (w - 4.f) / 2.f;
    // The second width is what remains, so the pair ends exactly at x + w: a width of 100 gives
    // 48, a gap of 4, and 48.
    return {{x, y, d, 22.f}, {x + d + 4.f, y, w - d - 4.f, 22.f}};
}

void holdFrameDragOrigin(const KivaUiWindowSettingsEditor& e, KivaPreviewScrollArea& a) {
    if (e.previewResizeMode != KivaPreviewResize::window || e.resizeHandle == 0) return;
    const int h = e.resizeHandle;
    a.origin = e.resizeStartOrigin;
    // Handles 1, 5 and 7 move the left edge, and 3, 5 and 6 the top one. Growing from 200 to 230
    // by the left edge shifts the origin 30 px left, which leaves the right edge in place.
    if (h == 1 || h == 5 || h == 7) a.origin.x += e.resizeStartRect.width - e.workingWindow.width;
    if (h == 3 || h == 5 || h == 6) a.origin.y += e.resizeStartRect.height - e.workingWindow.height;
}

void beginPreviewDrag(KivaUiWindowSettingsEditor& e, KivaPreviewResize target, sf::Vector2f pointer,
                      sf::Vector2f origin, int zone, int handle) {
    if (handle == 0 || (target == KivaPreviewResize::zone && !zoneIndexValid(e, zone))) return;
    // Commit typed text before the start rectangle is read, as the text may still change it.
    commitEditorTextField(e);
    e.previewResizeMode = target;
    e.zoneMoveActive = e.zoneDragPending = false;
    e.resizeHandle = handle;
    e.dragZoneIndex = zone;
    if (target == KivaPreviewResize::zone) {
        e.selectedZone = zone;
        const KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(zone)];
        e.resizeStartRect = {z.x, z.y, z.w, z.h};
    } else {
        e.resizeStartRect = {0.f, 0.f, e.workingWindow.width, e.workingWindow.height};
        // Every step of the drag places the zones that follow the width from here.
        e.dragStartRects.clear();
        for (const KivaUiZoneDefinition& z : e.workingWindow.zones) e.dragStartRects.emplace_back(z.x, z.y, z.w, z.h);
    }
    // The press in window coordinates.
    e.resizeGrabOffset = pointer - origin;
    e.resizeStartOrigin = origin;
}

// Nothing moves yet: the drag is pending, with the press point kept for later steps.
void beginZoneMoveDrag(KivaUiWindowSettingsEditor& e, sf::Vector2f pointer, sf::Vector2f origin, int zone) {
    if (!zoneIndexValid(e, zone)) return;
    commitEditorTextField(e);
    e.zoneDragPressPoint = pointer;
    e.zoneMoveActive = false;
    e.zoneDragPending = true;
    e.previewResizeMode = KivaPreviewResize::none;
    e.resizeHandle = 0;
    e.dragZoneIndex = zone;
    // Pressing a zone that is already selected keeps the whole selection, so the group can move
    // together; another zone replaces it.
    if (std::find(e.selectedZones.begin(), e.selectedZones.end(), zone) != e.selectedZones.end())
        e.selectedZone = zone;
    else
        selectSingleZone(e, zone);
    const KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(zone)];
    e.dragGrabOffset = {pointer.x - (origin.x + z.x), pointer.y - (origin.y + z.y)};
    // Indexed by zone number, so it has a slot for every zone; those outside the selection keep an
    // empty rectangle.
    e.dragStartRects.assign(e.workingWindow.zones.size(), {});
    for (const int i : validSelectedZoneIndices(e)) {
        const KivaUiZoneDefinition& s = e.workingWindow.zones[static_cast<std::size_t>(i)];
        e.dragStartRects[static_cast<std::size_t>(i)] = {s.x, s.y, s.w, s.h};
    }
}
