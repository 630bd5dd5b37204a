/*
 * Carries out the mouse drags of the window settings dialog: column splitters, scroll bars, frame
 * resizing, zone moves, marquee selection and reordering the zone list. Each drag keeps its state
 * in the shared editor object, and its handler returns false while that state is not set, so the
 * handlers can be tried one after another. Positions are worked out from values stored at the
 * press, not from the previous move, so rounding and clamping do not add up. The preview drags
 * share settingsPreviewArea, which turns the scroll offsets into the origin that zones are drawn
 * from. The press that starts a drag must have filled in the start values; apart from the
 * splitters and the inspector's bar, this is done by the callers.
 */
#include "tools/ui_editor/settings_drags.hpp"

#include "platform/input_checks.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/zone_list_ops.hpp"
#include "tools/ui_editor/window_preview_draw.hpp"
#include "tools/ui_editor/zone_layout_ops.hpp"
#include "widgets/resize_handles.hpp"
#include "widgets/scroll_bar.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <cmath>

namespace {

bool isMove(const KivaInputEvent& e) { return e.kind == KivaInputKind::MouseMoved; }

const KivaResizeLimits kWindowLimits{20.f, 20.f, 8192.f, 8192.f, 0.f, 0.f, false};

// Built anew for each use, because a zone's limits contain the window's current size. The window's
// own limits are fixed and carry no such bounds.
KivaResizeLimits zoneLimits(const KivaUiWindowSettingsEditor& e) {
    return {4.f, 4.f, 8192.f, 8192.f, e.workingWindow.width, e.workingWindow.height, true};
}

// Returns a reference so that callers can write the width. Any splitter other than 1 or 2 means
// the inspector, so 0, which stands for no splitter, has to be ruled out beforehand.
float& storedWidth(KivaUiWindowSettingsEditor& e, int splitter) {
    return splitter == 1 ? e.mainColumnWidth : splitter == 2 ? e.zoneListWidth : e.inspectorWidth;
}

// The width the layout really gave the column, which can differ from the stored one when the page
// has no room for it.
float fittedWidth(const KivaSettingsColumns& c, int splitter) {
    return splitter == 1 ? c.mainColumnWidth : splitter == 2 ? c.zoneListWidth : c.inspectorWidth;
}

const KivaUiZoneDefinition& zoneOrDefault(const KivaUiWindowSettingsEditor& e) {
    static const KivaUiZoneDefinition kDefault;
    return zoneIndexValid(e, e.selectedZone) ? e.workingWindow.zones[static_cast<std::size_t>(e.selectedZone)]
                                             : kDefault;
}

// Clears the start rectangles as well as the flags. Old rectangles left behind could be matched by
// index with zones that have changed since.
void endZoneMove(KivaUiWindowSettingsEditor& e) {
    e.zoneMoveActive = e.zoneDragPending = false;
    e.previewResizeMode = KivaPreviewResize::none;
    e.resizeHandle = 0;
    e.dragZoneIndex = -1;
    e.dragStartRects.clear();
}

// Leaves the zone move flags alone, which is the difference from endZoneMove.
void endFrameResize(KivaUiWindowSettingsEditor& e) {
    e.previewResizeMode = KivaPreviewResize::none;
    e.dragZoneIndex = -1;
    e.resizeHandle = 0;
    e.dragStartRects.clear();
}

}  // namespace

KivaPreviewScrollArea settingsPreviewArea(const KivaUiWindowSettingsEditor& e, const sf::FloatRect& dialog) {
    const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(dialog));
    KivaPreviewScrollArea a =
        computePreviewScrollArea(previewColumnRect(c), e.workingWindow.width, e.workingWindow.height,
                                 e.previewHScrollBar.offset, e.previewVScrollBar.offset);
    // Must come after the area is computed, since it adjusts that result for a frame drag. Callers
    // that computed the area on their own would miss this and measure from another origin.
    holdFrameDragOrigin(e, a);
    return a;
}

bool handleSplitterDrag(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p,
                        const sf::FloatRect& page) {
    if (e.splitterDrag == 0) {
        if (event.kind != KivaInputKind::MouseButtonPressed || event.button != 0) return false;
        const KivaSettingsColumns c = layoutSettingsColumns(e, page);
        const int splitter = hitColumnSplitter(p, c);
        if (splitter == 0) return false;
        e.splitterDrag = splitter;
        e.splitterPressX = p.x;
        e.splitterStartWidth = fittedWidth(c, splitter);
        // The stored width is first set to the one on the screen. If the layout had squeezed the
        // column, the drag would otherwise start from a width the user does not see.
        storedWidth(e, splitter) = e.splitterStartWidth;
        return true;
    }
    const int splitter = e.splitterDrag;
    if (isMove(event)) {
        // The width follows from the press: pressed at x 300 with a width of 220, a move to 330.4
        // gives 250.4, rounded to 250. The next line runs it through the layout and stores what
        // fits, so the stored value does not run ahead of the screen.
        storedWidth(e, splitter) = std::round(p.x - e.splitterPressX + e.splitterStartWidth);
        storedWidth(e, splitter) = fittedWidth(layoutSettingsColumns(e, page), splitter);
        return true;
    }
    if (event.kind == KivaInputKind::KeyPressed) {
        if (event.key != sf::Keyboard::Escape) return false;
        storedWidth(e, splitter) = e.splitterStartWidth;
        e.splitterDrag = 0;
        return true;
    }
    if (event.kind == KivaInputKind::MouseButtonReleased) {
        if (event.button != 0) return false;
        e.splitterDrag = 0;
        return true;
    }
    // Further presses are swallowed during the drag, so they cannot start something else. Events
    // such as the wheel are passed on.
    return event.kind == KivaInputKind::MouseButtonPressed;
}

bool dragPreviewScrollBars(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, const sf::FloatRect& dialog) {
    if (!e.previewVScrollBar.dragging && !e.previewHScrollBar.dragging) return false;
    const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(dialog));
    // Refreshes the bars before the pointer is applied, since their range depends on the window's
    // size and the column's present width. From here on any event is taken until the left button
    // is released.
    updatePreviewScrollBars(e, previewColumnRect(c), e.workingWindow.width, e.workingWindow.height);
    const auto x = static_cast<float>(event.x), y = static_cast<float>(event.y);
    if (isMove(event)) {
        if (e.previewVScrollBar.dragging) dragScrollBar(e.previewVScrollBar, x, y);
        if (e.previewHScrollBar.dragging) dragScrollBar(e.previewHScrollBar, x, y);
    } else if (isLeftRelease(event)) {
        endScrollBarDrag(e.previewVScrollBar);
        endScrollBarDrag(e.previewHScrollBar);
    }
    return true;
}

bool dragInspectorScrollBar(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, const sf::FloatRect& r) {
    if (!e.inspectorScrollBar.dragging) return false;
    updateZoneListScrollBar(e, zoneOrDefault(e), r);
    if (isMove(event))
        dragScrollBar(e.inspectorScrollBar, static_cast<float>(event.x), static_cast<float>(event.y));
    else if (isLeftRelease(event))
        endScrollBarDrag(e.inspectorScrollBar);
    return true;
}

bool pressInspectorScrollBar(KivaUiWindowSettingsEditor& e, sf::Vector2f p, const sf::FloatRect& r) {
    // The hit test needs the bar as it is for the present zone, so it is refreshed first. Without
    // a valid selection a default zone is measured.
    updateZoneListScrollBar(e, zoneOrDefault(e), r);
    return pressScrollBar(e.inspectorScrollBar, p.x, p.y);
}

bool handleWindowResizeDrag(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p) {
    if (!e.windowResizeDrag) return false;
    const float w = e.workingWindow.width, h = e.workingWindow.height;
    if (isMove(event)) {
        // Keeps the resulting size at 16 or more. With a width of 200, a pointer 190 to the left
        // is held to 16 - 200 = -184, which leaves 16. The drag only fills windowResizeOffset; the
        // stored window size is not changed.
        float dx = std::max(p.x - e.windowResizeStart.x, 16.f - w);
        float dy = std::max(p.y - e.windowResizeStart.y, 16.f - h);
        if (e.workingWindow.resize_keep_aspect && w > 0.f) {
            const float sx = (w + dx) / w, sy = h > 0.f ? (h + dy) / h : 1.f;
            // The axis that changed more, in proportion, sets the scale for both. For 200 by 100
            // with dx 50 and dy 10 the scales are 1.25 and 1.1, so 1.25 wins and the offset
            // becomes 50 and 25. A zero width or height is kept out of the divisions.
            const float factor = std::abs(sx - 1.f) >= std::abs(sy - 1.f) ? sx : sy;
            if (h > 0.f) {
                dx = (factor - 1.f) * w;
                dy = (factor - 1.f) * h;
            }
        }
        e.windowResizeOffset = {dx, dy};
        return true;
    }
    if (isKeyPress(event, sf::Keyboard::Escape) || event.kind == KivaInputKind::MouseButtonReleased) {
        e.windowResizeDrag = false;
        e.windowResizeOffset = {};
        return true;
    }
    return event.kind == KivaInputKind::MouseButtonPressed;
}

bool handleFrameResizeDrag(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p,
                           const sf::FloatRect& dialog) {
    if (e.previewResizeMode == KivaPreviewResize::none || e.resizeHandle == 0) return false;
    const bool zone = e.previewResizeMode == KivaPreviewResize::zone;
    // The dragged zone may be gone from the list, and the code below indexes with it, so the drag
    // is not served then.
    if (zone && !zoneIndexValid(e, e.dragZoneIndex)) return false;
    if (isKeyPress(event, sf::Keyboard::Escape)) {
        endFrameResize(e);
        return true;
    }
    KivaUiWindowDefinition& w = e.workingWindow;
    if (isMove(event)) {
        // The window's preview holds still from the drag's start (holdFrameDragOrigin).
        const sf::Vector2f origin = zone ? settingsPreviewArea(e, dialog).origin : e.resizeStartOrigin;
        // The difference is applied to the rectangle from the drag's start. With an origin at x
        // 100, a grab offset of 40 and the pointer at 150 it is 10, however many moves came
        // before.
        const sf::Vector2f delta = p - origin - e.resizeGrabOffset;
        if (zone) {
            KivaUiZoneDefinition& z = w.zones[static_cast<std::size_t>(e.dragZoneIndex)];
            const sf::FloatRect r = applyRectResize(e.resizeStartRect, e.resizeHandle, delta.x, delta.y, zoneLimits(e));
            z.x = r.left;
            z.y = r.top;
            z.w = r.width;
            z.h = r.height;
        } else {
            const sf::FloatRect r = applyRectResize(e.resizeStartRect, e.resizeHandle, delta.x, delta.y, kWindowLimits);
            w.width = r.width;
            w.height = r.height;
            // Gets the starting width and the starting rectangles, so each move is worked out
            // afresh from the state before the drag.
            followWindowWidth(w, e.resizeStartRect.width, e.dragStartRects);
        }
        return true;
    }
    if (isLeftRelease(event)) {
        if (zone) {
            KivaUiZoneDefinition& z = w.zones[static_cast<std::size_t>(e.dragZoneIndex)];
            sf::FloatRect r(std::round(z.x), std::round(z.y), std::round(z.w), std::round(z.h));
            // The clamp follows the rounding because rounding can push an edge out. In a window
            // 100 wide, x 10.5 and width 89.5 just fit, but round to 11 and 90, which end at 101.
            clampRectToBounds(r, zoneLimits(e));
            z.x = r.left;
            z.y = r.top;
            z.w = r.width;
            z.h = r.height;
        } else {
            w.width = std::clamp(std::round(w.width), kWindowLimits.minWidth, kWindowLimits.maxWidth);
            w.height = std::clamp(std::round(w.height), kWindowLimits.minHeight, kWindowLimits.maxHeight);
            // Run again because rounding may have changed the width since the last move. The zones
            // are clamped only after that, against the final window size.
            followWindowWidth(w, e.resizeStartRect.width, e.dragStartRects);
            clampZoneRects(e);
        }
        endFrameResize(e);
        return true;
    }
    return true;
}

bool handleZoneMoveDrag(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p,
                        const sf::FloatRect& dialog) {
    if (e.activeTab != KivaSettingsTab::zones || !(e.zoneDragPending || e.zoneMoveActive) ||
        !zoneIndexValid(e, e.dragZoneIndex))
        return false;
    if (isKeyPress(event, sf::Keyboard::Escape)) {
        endZoneMove(e);
        return true;
    }
    if (isMove(event)) {
        if (!e.zoneMoveActive) {
            const sf::Vector2f d = p - e.zoneDragPressPoint;
            // The pointer has to travel 5 before the move starts: 3 across and 3 down give 18 and
            // are ignored, 3 and 4 give exactly 25 and start it. This keeps a slightly shaky click
            // from shifting a zone.
            if (d.x * d.x + d.y * d.y < 25.f) return true;
            e.zoneMoveActive = true;
        }
        const auto i = static_cast<std::size_t>(e.dragZoneIndex);
        if (i >= e.dragStartRects.size()) return true;
        const sf::Vector2f origin = settingsPreviewArea(e, dialog).origin;
        const sf::FloatRect& start = e.dragStartRects[i];
        // The shift is where the zone's corner should be now less where it was at the start. With
        // an origin at 100, a grab offset of 10, a start at 40 and the pointer at 175 it comes to
        // 25.
        moveSelectedZones(e, p.x - origin.x - e.dragGrabOffset.x - start.left,
                          p.y - origin.y - e.dragGrabOffset.y - start.top, true);
        return true;
    }
    if (isLeftRelease(event)) {
        // Rounds to whole positions only after a real move, so a plain click leaves fractional
        // positions as they were.
        if (e.zoneMoveActive)
            for (const int index : validSelectedZoneIndices(e)) {
                KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(index)];
                z.x = std::round(z.x);
                z.y = std::round(z.y);
            }
        endZoneMove(e);
        return true;
    }
    return true;
}

void updateMarqueeSelection(KivaUiWindowSettingsEditor& e, const sf::FloatRect& dialog) {
    const sf::Vector2f a = e.marqueeStart, b = e.marqueeEnd;
    // Taking the smaller corner and absolute lengths lets the marquee be drawn in any direction.
    const sf::FloatRect marquee(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    const sf::Vector2f origin = settingsPreviewArea(e, dialog).origin;
    std::vector<int> hits;
    for (std::size_t i = 0; i < e.workingWindow.zones.size(); ++i) {
        const KivaUiZoneDefinition& z = e.workingWindow.zones[i];
        if (!z.archived && intersectRects(zonePreviewRect(z, origin), marquee)) hits.push_back(static_cast<int>(i));
    }
    // Zones still inside keep their earlier order, and new ones are sorted among themselves and
    // added behind. From a selection of 2, 5 and hits 1, 5, 7, zone 5 stays first and 1 and 7
    // follow in pick order. The last entry becomes the main selection, or -1 when nothing is hit.
    std::vector<int> kept;
    for (const int i : e.marqueeSelection)
        if (std::find(hits.begin(), hits.end(), i) != hits.end()) kept.push_back(i);
    std::vector<int> added;
    for (const int i : hits)
        if (std::find(kept.begin(), kept.end(), i) == kept.end()) added.push_back(i);
    std::stable_sort(added.begin(), added.end(), [&](int l, int r) { return zonePickOrderLess(origin, e, l, r); });
    kept.insert(kept.end(), added.begin(), added.end());
    e.marqueeSelection = kept;
    e.selectedZones = kept;
    e.selectedZone = kept.empty() ? -1 : kept.back();
}

bool handleMarqueeDrag(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p,
                       const sf::FloatRect& dialog) {
    if (e.activeTab != KivaSettingsTab::zones || !e.marqueeActive) return false;
    if (isMove(event)) {
        e.marqueeEnd = p;
        updateMarqueeSelection(e, dialog);
        return true;
    }
    const bool release = isLeftRelease(event);
    if (release) {
        e.marqueeEnd = p;
        updateMarqueeSelection(e, dialog);
        // An empty marquee leaves the earlier anchor in place.
        if (!e.selectedZones.empty()) e.selectionAnchor = e.selectedZone;
    }
    if (release || isKeyPress(event, sf::Keyboard::Escape)) {
        e.marqueeActive = false;
        e.marqueeSelection.clear();
    }
    return true;
}

void updateZoneListScroll(KivaUiWindowSettingsEditor& e, const sf::FloatRect& list) {
    // A row is 22 high and the list has 4 extra, so 10 zones need 224. zoneListDropIndexAt uses
    // the same two numbers and has to change along with them.
    resizeScrollRange(e.zoneListScroll, static_cast<float>(e.workingWindow.zones.size()) * 22.f + 4.f, list.height);
    clampScrollRange(e.zoneListScroll);
}

// Returns the gap to insert at, from 0 to the number of zones, or -1 when the pointer is beside
// the list. Above the list it gives 0, below it the end.
int zoneListDropIndexAt(KivaUiWindowSettingsEditor& e, sf::Vector2f p, const sf::FloatRect& list) {
    if (p.x < list.left || p.x >= list.left + list.width) return -1;
    updateZoneListScroll(e, list);
    const int count = static_cast<int>(e.workingWindow.zones.size());
    if (count == 0 || p.y < list.top) return 0;
    if (p.y >= list.top + list.height) return count;
    const float y = std::clamp(p.y - list.top - 4.f + e.zoneListScroll.offset, 0.f, static_cast<float>(count) * 22.f);
    // Adding half a row makes the gap switch at a row's middle. A pointer 40 below the list's top,
    // unscrolled, gives y 36, and 47 / 22 rounds down to 2, the gap before the third row.
    return std::min(static_cast<int>(std::floor((y + 11.f) / 22.f)), count);
}

// insertAt counts gaps with the moved zone still in the list. For zone 3, gaps 3 and 4 are the
// ones right before and after it, and both leave the order unchanged.
bool isNoOpZoneMove(int moved, int insertAt) { return insertAt == moved || insertAt == moved + 1; }

bool handleZoneListDrag(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p,
                        const sf::FloatRect& page) {
    if (e.listDragIndex < 0) return false;
    const KivaSettingsColumns c = layoutSettingsColumns(e, page);
    const sf::FloatRect list = zoneListRect(e, c);
    updateZoneListScroll(e, list);
    e.listDragX = p.x;
    e.listDragY = p.y;
    const auto updateDrop = [&] {
        const int drop = zoneListDropIndexAt(e, p, list);
        // Beside the list there is no gap, so the last valid one is kept and a release there still
        // uses it.
        if (drop >= 0) e.listDropIndex = drop;
    };
    if (isMove(event)) {
        if (!e.listDragActive) {
            const sf::Vector2f d = p - e.listPressPoint;
            if (d.x * d.x + d.y * d.y < 16.f) return true;
            e.listDragActive = true;
        }
        updateDrop();
        return true;
    }
    if (event.kind == KivaInputKind::MouseButtonReleased) {
        if (event.button != 0) return true;
        updateDrop();
        // The drop is only carried out for a drag that passed the threshold of 4, so a click in
        // the list does not reorder anything. The state is reset after the move, because the move
        // needs both indices.
        if (e.listDragActive && e.listDropIndex >= 0 && zoneIndexValid(e, e.listDragIndex) &&
            !isNoOpZoneMove(e.listDragIndex, e.listDropIndex))
            moveZoneTo(e, e.listDragIndex, e.listDropIndex);
        e.listDragActive = false;
        e.listDragIndex = e.listDropIndex = -1;
        e.listDragX = e.listDragY = 0.f;
        return true;
    }
    // Before the threshold is passed, events other than moves and releases go on to the later
    // stages. Once the drag is active they are taken.
    return e.listDragActive;
}

int selectedZoneHandleAt(const KivaUiWindowSettingsEditor& e, sf::Vector2f p, const sf::FloatRect& dialog) {
    if (e.activeTab != KivaSettingsTab::zones || !zoneIndexValid(e, e.selectedZone)) return 0;
    const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(dialog));
    const KivaPreviewScrollArea a = settingsPreviewArea(e, dialog);
    // Both the column and the visible viewport must contain the pointer, so a handle that has been
    // scrolled out of view cannot be hit.
    if (!previewColumnRect(c).contains(p) || !a.viewport.contains(p)) return 0;
    const KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(e.selectedZone)];
    return resizeHandleAt(zonePreviewRect(z, a.origin), p.x, p.y, 5.f);
}
