/*
 * Keeps scroll offsets within their content and converts between an offset and the place of a
 * draggable thumb. A bar is configured with its track and extents first; press, drag and draw all
 * derive the thumb from those fields, so it is never stored. pressScrollBar starts a drag,
 * dragScrollBar does nothing unless one is running, and endScrollBarDrag stops it. Ranges share
 * the limit arithmetic but have no track or thumb.
 */
#include "widgets/scroll_bar.hpp"

#include "widgets/rect_batch.hpp"

#include <SFML/Graphics/RectangleShape.hpp>

#include <algorithm>

namespace {

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

float alongLength(const KivaScrollBar& b) { return b.horizontal ? b.w : b.h; }
float trackStart(const KivaScrollBar& b) { return b.horizontal ? b.x : b.y; }

float thumbLength(const KivaScrollBar& b) {
    const float len = alongLength(b);
    if (!scrollBarCanScroll(b) || b.content <= 0.f) return len;
    // The thumb takes the visible share of the track, but at least 20: a view of 100 on a track of
    // 200 gives 50 for content 400, and 20 instead of 5 for content 4000.
    return std::max(b.view / b.content * len, 20.f);
}

// At least 1, because setScrollBarOffsetFromThumb divides by it.
float freeTravel(const KivaScrollBar& b) { return std::max(alongLength(b) - thumbLength(b), 1.f); }

}  // namespace

float scrollRangeMaxOffset(float content, float view) { return std::max(content - view, 0.f); }

// Content exceeding the view by up to half a unit counts as fitting, so a tiny rounding difference
// doesn't make it scrollable.
bool scrollRangeCanScroll(const KivaScrollRange& r) { return r.content > r.view + 0.5f; }

void clampScrollRange(KivaScrollRange& r) {
    if (scrollRangeCanScroll(r))
        r.offset = clampf(r.offset, 0.f, scrollRangeMaxOffset(r.content, r.view));
    else
        r.offset = 0.f;
}

void resizeScrollRange(KivaScrollRange& r, float content, float view) {
    r.content = std::max(content, 0.f);
    r.view = std::max(view, 0.f);
    clampScrollRange(r);
}

// A positive delta moves towards the start. The result is true whenever the range can scroll, even
// if the offset was already at its end.
bool scrollRangeByWheel(KivaScrollRange& r, float delta, float step) {
    if (!scrollRangeCanScroll(r)) {
        r.offset = 0.f;
        return false;
    }
    const float mx = scrollRangeMaxOffset(r.content, r.view);
    // Clamping first keeps an out-of-range offset from swallowing the step: with offset 500,
    // maximum 300 and a step of 40 back, the result is 260, not 300.
    r.offset = clampf(r.offset, 0.f, mx);
    r.offset = clampf(r.offset - delta * step, 0.f, mx);
    return true;
}

bool scrollBarCanScroll(const KivaScrollBar& b) { return b.content > b.view + 0.5f; }
float scrollBarMaxOffset(const KivaScrollBar& b) { return scrollRangeMaxOffset(b.content, b.view); }
void clampScrollBar(KivaScrollBar& b) { b.offset = clampf(b.offset, 0.f, scrollBarMaxOffset(b)); }

void configureScrollBar(KivaScrollBar& b, bool horizontal, const sf::FloatRect& track, float content, float view) {
    b.horizontal = horizontal ? 1u : 0u;
    b.x = track.left;
    b.y = track.top;
    b.w = track.width;
    b.h = track.height;
    b.content = std::max(content, 0.f);
    b.view = std::max(view, 0.f);
    clampScrollBar(b);
}

// Takes over the other bar's track and extents only. This bar keeps its own offset, clamped to the
// new extents, and its drag state.
void assignScrollBar(KivaScrollBar& b, const KivaScrollBar& o) {
    b.horizontal = o.horizontal;
    b.x = o.x;
    b.y = o.y;
    b.w = o.w;
    b.h = o.h;
    b.content = o.content;
    b.view = o.view;
    clampScrollBar(b);
}

sf::FloatRect scrollBarThumbRect(const KivaScrollBar& b) {
    if (!scrollBarCanScroll(b)) return {b.x, b.y, b.w, b.h};
    const float mx = scrollBarMaxOffset(b);
    const float ratio = mx > 0.f ? b.offset / mx : 0.f;
    // With track length 200, content 400, view 100 and offset 150, the ratio is 150 / 300, the
    // thumb is 50 long and starts 0.5 * 150 = 75 along the track. setScrollBarOffsetFromThumb is
    // the inverse.
    const float start = trackStart(b) + ratio * freeTravel(b);
    const float len = thumbLength(b);
    if (b.horizontal) return {start, b.y + 1.f, len, b.h - 2.f};
    return {b.x + 1.f, start, b.w - 2.f, len};
}

void setScrollBarOffsetFromThumb(KivaScrollBar& b, float thumbStart) {
    const float travel = freeTravel(b);
    const float p = clampf(thumbStart - trackStart(b), 0.f, travel);
    b.offset = scrollBarMaxOffset(b) * p / travel;
    clampScrollBar(b);
}

bool pressScrollBar(KivaScrollBar& b, float px, float py) {
    if (!scrollBarCanScroll(b)) return false;
    const float x0 = std::min(b.x, b.x + b.w), x1 = std::max(b.x, b.x + b.w);
    const float y0 = std::min(b.y, b.y + b.h), y1 = std::max(b.y, b.y + b.h);
    if (!(px >= x0 && px < x1 && py >= y0 && py < y1)) return false;
    const sf::FloatRect thumb = scrollBarThumbRect(b);
    const float along = b.horizontal ? px : py;
    const float tStart = b.horizontal ? thumb.left : thumb.top;
    const float tLen = thumbLength(b);
    if (along >= tStart && along < tStart + tLen) {
        b.dragging = true;
        // Remembers where inside the thumb it was grabbed; dragScrollBar subtracts this, so the
        // thumb doesn't jump to the pointer.
        b.grabOffset = along - tStart;
        return true;
    }
    // A press beside the thumb centres it on the pointer without starting a drag. On that same
    // track, a press at 150 puts the start at 125 and the offset at 300 * 125 / 150 = 250.
    const float start = trackStart(b) + clampf(along - trackStart(b) - tLen * 0.5f, 0.f, freeTravel(b));
    setScrollBarOffsetFromThumb(b, start);
    return true;
}

void dragScrollBar(KivaScrollBar& b, float px, float py) {
    if (!b.dragging) return;
    setScrollBarOffsetFromThumb(b, (b.horizontal ? px : py) - b.grabOffset);
}

void endScrollBarDrag(KivaScrollBar& b) { b.dragging = false; }

void drawScrollBar(const KivaScrollBar& b, sf::RenderTarget& target) {
    if (!scrollBarCanScroll(b)) return;
    KivaRectBatch batch;
    addBatchRect(batch, {b.x, b.y, b.w, b.h}, sf::Color(38, 42, 54), sf::Color(72, 80, 105));
    const sf::Color fill = b.dragging ? sf::Color(130, 145, 185) : sf::Color(105, 118, 150);
    const sf::Color line = b.dragging ? sf::Color(175, 190, 220) : sf::Color(140, 150, 180);
    addBatchRect(batch, scrollBarThumbRect(b), fill, line);
    drawRectBatch(target, batch);
}
