/*
 * Turns a pointer position into a resize handle, turns a handle and a pointer movement into a new
 * rectangle, and shows the matching mouse cursor. Handle numbers double as indexes into the cursor
 * cache, so the numbering must stay the same in the hit test, both resize functions and the cache.
 * The resize functions take the rectangle as it was when the drag began plus the total movement,
 * and keep no state themselves. Only the cursor cache lasts between calls; createSystemCursors has
 * to fill it before a cursor can be set.
 */
#include "widgets/resize_handles.hpp"

#include "platform/system_cursor.hpp"

#include <algorithm>
#include <cmath>

KivaCursorCache& cursorCacheInstance() {
    static KivaCursorCache cache;
    return cache;
}

void createSystemCursors(KivaCursorCache& cache) {
    // The arrow in slot 0 marks the cache as filled. If it is absent, the next call runs the whole
    // loop again.
    if (cache.cursors[0]) return;
    for (int t = 0; t < 9; ++t) {
        // Types the system lacks are left absent and fall back to the arrow.
        if (t > 0 && systemCursorTypeFor(t) == sf::Cursor::Arrow) continue;
        cache.cursors[static_cast<std::size_t>(t)] = loadSystemCursor(t);
    }
}

bool setMouseCursorType(KivaCursorCache& cache, sf::Window& window, int type) {
    // The window is touched only when the type changes or after invalidateMouseCursor, which makes
    // the next call set the cursor even for an equal type. The result tells whether a non-zero
    // type was asked for, not whether a cursor was set.
    if (!cache.invalidated && type == cache.currentType) return type != 0;
    cache.invalidated = false;
    cache.currentType = type;
    const sf::Cursor* chosen = nullptr;
    if (type >= 1 && type <= 8) chosen = cache.cursors[static_cast<std::size_t>(type)].get();
    if (!chosen) chosen = cache.cursors[0].get();
    if (chosen) window.setMouseCursor(*chosen);
    return type != 0;
}

void invalidateMouseCursor(KivaCursorCache& cache) { cache.invalidated = true; }

// The band reaches t inside and outside each edge: with left 100 and t 4, px from 96 to 104 is
// near the left. Corners are tested before edges, since a corner point is near both. In a
// rectangle so small that opposite bands overlap, top and left win.
KivaResizeHandle resizeHandleAt(const sf::FloatRect& r, float px, float py, float t) {
    if (px < r.left - t || px > r.left + r.width + t || py < r.top - t || py > r.top + r.height + t) return 0;
    const bool nearTop = py <= r.top + t;
    const bool nearBottom = py >= r.top + r.height - t;
    const bool nearLeft = px <= r.left + t;
    const bool nearRight = px >= r.left + r.width - t;
    if (nearTop && (nearLeft || nearRight)) return nearLeft ? 5 : 6;
    if (nearBottom && (nearLeft || nearRight)) return nearLeft ? 7 : 8;
    if (nearTop) return 3;
    if (nearBottom) return 4;
    if (nearLeft) return 1;
    if (nearRight) return 2;
    return 0;
}

void clampRectPosition(sf::FloatRect& r, const KivaResizeLimits& l) {
    // The inner max keeps the upper limit from going below 0, which std::clamp doesn't allow; a
    // rectangle larger than the bounds is placed at 0.
    if (l.boundsWidth > 0.f) r.left = std::clamp(r.left, 0.f, std::max(l.boundsWidth - r.width, 0.f));
    if (l.boundsHeight > 0.f) r.top = std::clamp(r.top, 0.f, std::max(l.boundsHeight - r.height, 0.f));
}

void clampRectToBounds(sf::FloatRect& r, const KivaResizeLimits& l) {
    r.width = std::max(r.width, l.minWidth);
    r.height = std::max(r.height, l.minHeight);
    // The part hanging over the left is cut off, so the right edge stays put: left -10 and width
    // 60 become 0 and 50.
    if (r.left < 0.f) {
        r.width += r.left;
        r.left = 0.f;
    }
    if (r.top < 0.f) {
        r.height += r.top;
        r.top = 0.f;
    }
    if (l.boundsWidth > 0.f && r.left + r.width > l.boundsWidth) r.width = std::max(l.boundsWidth - r.left, l.minWidth);
    if (l.boundsHeight > 0.f && r.top + r.height > l.boundsHeight)
        r.height = std::max(l.boundsHeight - r.top, l.minHeight);
    // The maximum is applied after the minimum and wins when they conflict. It has no "unlimited"
    // value: the default of 0 gives a width of 0, so callers must set it.
    r.width = std::min(std::max(r.width, l.minWidth), l.maxWidth);
    r.height = std::min(std::max(r.height, l.minHeight), l.maxHeight);
    r.width = std::max(r.width, std::min(l.minWidth, l.maxWidth));
    r.height = std::max(r.height, std::min(l.minHeight, l.maxHeight));
    clampRectPosition(r, l);
}

sf::FloatRect applyRectResize(const sf::FloatRect& s, KivaResizeHandle h, float dx, float dy,
                              const KivaResizeLimits& l) {
    sf::FloatRect r = s;
    const bool left = h == 1 || h == 5 || h == 7, right = h == 2 || h == 6 || h == 8;
    const bool top = h == 3 || h == 5 || h == 6, bottom = h == 4 || h == 7 || h == 8;
    if (left) {
        r.left += dx;
        r.width -= dx;
    }
    if (right) r.width += dx;
    if (top) {
        r.top += dy;
        r.height -= dy;
    }
    if (bottom) r.height += dy;
    if (l.keepInside) {
        clampRectToBounds(r, l);
    } else {
        r.width = std::clamp(r.width, std::min(l.minWidth, l.maxWidth), l.maxWidth);
        r.height = std::clamp(r.height, std::min(l.minHeight, l.maxHeight), l.maxHeight);
    }
    return r;
}

// Here aspect is width divided by height. The width is settled first and the height derived from
// it, so all limits are expressed as widths. A non-positive aspect or start size falls back to the
// free resize.
sf::FloatRect applyRectResizeKeepingAspect(const sf::FloatRect& s, KivaResizeHandle h, float dx, float dy, float aspect,
                                           const KivaResizeLimits& l) {
    if (!(aspect > 0.f && s.width > 0.f && s.height > 0.f)) return applyRectResize(s, h, dx, dy, l);
    const bool left = h == 1 || h == 5 || h == 7, right = h == 2 || h == 6 || h == 8;
    const bool top = h == 3 || h == 5 || h == 6, bottom = h == 4 || h == 7 || h == 8;
    if (!left && !right && !top && !bottom) return s;
    const bool horiz = left || right, vert = top || bottom;
    // Flips the sign for left and top handles so that a positive movement means growth for every
    // handle.
    if (left) dx = -dx;
    if (!horiz) dx = 0.f;
    if (top) dy = -dy;
    if (!vert) dy = 0.f;
    float W = s.width + dx;
    const float H = s.height + dy;
    if (horiz && vert) {
        // On a corner the axis with the larger relative change leads. From 200x100 with aspect 2,
        // dx 10 and dy 20 give 5% against 20%, so the width becomes 120 * 2 = 240.
        if (std::fabs(H / s.height - 1.f) > std::fabs(W / s.width - 1.f)) W = H * aspect;
    } else if (vert) {
        W = H * aspect;
    }
    float low = std::max(aspect * l.minHeight, l.minWidth);
    float high = std::min(aspect * l.maxHeight, l.maxWidth);
    if (l.keepInside) {
        // The room is measured from the edge that stays fixed: a left handle can grow only until
        // the left side reaches 0, a right one until the bound.
        if (l.boundsWidth > 0.f) high = std::min(high, left ? s.left + s.width : l.boundsWidth - s.left);
        if (l.boundsHeight > 0.f) high = std::min(high, aspect * (top ? s.top + s.height : l.boundsHeight - s.top));
    }
    // Available room beats the minimum size, and std::clamp below needs low not to exceed high.
    if (high < low) low = high;
    sf::FloatRect r;
    r.width = std::clamp(W, low, high);
    r.height = r.width / aspect;
    // Positions come from the clamped size, so the edge opposite the handle doesn't move even when
    // a limit stops the resize.
    r.left = left ? s.left + s.width - r.width : s.left;
    r.top = top ? s.top + s.height - r.height : s.top;
    return r;
}
