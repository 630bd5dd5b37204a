/*
 * Moves and resizes rectangles for group operations in the layout editor. The operations on a work
 * list first pass the selection through uniqueValidSelection, so repeated or invalid indices
 * neither count towards the minimum group size nor get moved twice, and they then write back into
 * the list in place. Distributing and spacing also sort the selection along the chosen axis, so
 * the result follows position on screen and not the order of selection. The last two functions
 * take plain rectangles instead: one returns a limited move without applying it, the other shrinks
 * and shifts the group itself.
 */
#include "tools/ui_editor/layout_geometry.hpp"

#include <algorithm>
#include <limits>

namespace {

bool inList(const std::vector<KivaLayoutRect>& list, int i) { return i >= 0 && i < static_cast<int>(list.size()); }

// Orders indices by the chosen axis, then by the other axis, then by `order`. The stable sort
// leaves rectangles that tie on all three in their selection order. The indices must already be
// valid, as they are used unchecked.
void sortAlong(const std::vector<KivaLayoutRect>& list, std::vector<int>& s, bool vertical) {
    std::stable_sort(s.begin(), s.end(), [&](int ia, int ib) {
        const KivaLayoutRect& a = list[static_cast<std::size_t>(ia)];
        const KivaLayoutRect& b = list[static_cast<std::size_t>(ib)];
        const float a1 = vertical ? a.y : a.x, b1 = vertical ? b.y : b.x;
        if (a1 != b1) return a1 < b1;
        const float a2 = vertical ? a.x : a.y, b2 = vertical ? b.x : b.y;
        if (a2 != b2) return a2 < b2;
        return a.order < b.order;
    });
}

float& pos(KivaLayoutRect& r, bool vertical) { return vertical ? r.y : r.x; }
float extent(const KivaLayoutRect& r, bool vertical) { return vertical ? r.h : r.w; }

}  // namespace

std::vector<int> uniqueValidSelection(const std::vector<KivaLayoutRect>& list, const std::vector<int>& selection) {
    std::vector<int> out;
    for (const int i : selection)
        if (inList(list, i) && std::find(out.begin(), out.end(), i) == out.end()) out.push_back(i);
    return out;
}

void alignLayoutRects(std::vector<KivaLayoutRect>& list, const std::vector<int>& selection, int reference, int rule) {
    const std::vector<int> s = uniqueValidSelection(list, selection);
    // The reference must be in the list but need not be selected; if it is not, every selected
    // rectangle is aligned to it.
    if (s.size() < 2 || !inList(list, reference)) return;
    const KivaLayoutRect r = list[static_cast<std::size_t>(reference)];
    for (const int i : s) {
        if (i == reference) continue;
        KivaLayoutRect& z = list[static_cast<std::size_t>(i)];
        switch (rule) {
            case 0:
                z.x = r.x;
                break;
            case 1:
                z.x = r.x + r.w - z.w;
                break;
            case 2:
                z.y = r.y;
                break;
            case 3:
                z.y = r.y + r.h - z.h;
                break;
            case 4:
                // Puts the two centres on one line: a reference at x = 10 with width 100 and a
                // rectangle 40 wide give 50 + 10 - 20 = 30 + 10 = 40.
                z.x = r.w * 0.5f + r.x - z.w * 0.5f;
                break;
            case 5:
                z.y = r.h * 0.5f + r.y - z.h * 0.5f;
                break;
            default:
                break;
        }
    }
}

void matchLayoutRectSize(std::vector<KivaLayoutRect>& list, const std::vector<int>& selection, int reference,
                         bool height) {
    // Changes the width or the height alone. The position is kept, so the right or bottom edge is
    // the one that moves.
    const std::vector<int> s = uniqueValidSelection(list, selection);
    if (s.size() < 2 || !inList(list, reference)) return;
    const KivaLayoutRect r = list[static_cast<std::size_t>(reference)];
    for (const int i : s)
        if (i != reference)
            (height ? list[static_cast<std::size_t>(i)].h : list[static_cast<std::size_t>(i)].w) = height ? r.h : r.w;
}

void distributeLayoutRects(std::vector<KivaLayoutRect>& list, const std::vector<int>& selection, bool vertical) {
    std::vector<int> s = uniqueValidSelection(list, selection);
    // The outermost two stay in place, so there must be at least one rectangle between them.
    if (s.size() < 3) return;
    sortAlong(list, s, vertical);
    KivaLayoutRect& first = list[static_cast<std::size_t>(s.front())];
    const KivaLayoutRect& last = list[static_cast<std::size_t>(s.back())];
    float middle = 0;
    for (std::size_t k = 1; k + 1 < s.size(); ++k) middle += extent(list[static_cast<std::size_t>(s[k])], vertical);
    const float firstEnd = pos(first, vertical) + extent(first, vertical);
    const float lastStart = vertical ? last.y : last.x;
    // The free room is shared equally among the gaps. Three rectangles 10 wide at 0, 15 and 50
    // leave 50 - 10 - 10 = 30, so the gap is 15 and the middle one moves to 25. If the middle ones
    // do not fit, the gap is negative and they overlap evenly.
    const float gap = (lastStart - firstEnd - middle) / static_cast<float>(s.size() - 1);
    float at = firstEnd + gap;
    for (std::size_t k = 1; k + 1 < s.size(); ++k) {
        KivaLayoutRect& z = list[static_cast<std::size_t>(s[k])];
        pos(z, vertical) = at;
        at += gap + extent(z, vertical);
    }
}

void spaceLayoutRects(std::vector<KivaLayoutRect>& list, const std::vector<int>& selection, bool vertical, float gap) {
    std::vector<int> s = uniqueValidSelection(list, selection);
    if (s.size() < 2) return;
    // A negative gap is treated as 0. The first rectangle in sorted order keeps its place and the
    // rest are packed behind it: one at 5 with width 20 and a gap of 4 puts the next at 29.
    gap = std::max(gap, 0.f);
    sortAlong(list, s, vertical);
    float at = pos(list[static_cast<std::size_t>(s.front())], vertical);
    for (const int i : s) {
        KivaLayoutRect& z = list[static_cast<std::size_t>(i)];
        pos(z, vertical) = at;
        at += extent(z, vertical) + gap;
    }
}

sf::Vector2f clampMoveDelta(const std::vector<sf::FloatRect>& rects, float dx, float dy, float width, float height) {
    if (rects.empty()) return {0.f, 0.f};
    constexpr float kBig = std::numeric_limits<float>::max();
    float lowX = -kBig, highX = kBig, lowY = -kBig, highY = kBig;
    for (const sf::FloatRect& r : rects) {
        // Narrows the allowed range with each rectangle, so the tightest one decides for the
        // group. In a width of 100, a rectangle at 70 with width 20 allows from -70 to 10, and a
        // wish of 25 becomes 10.
        lowX = std::max(lowX, -r.left);
        highX = std::min(highX, std::max(width - r.left - std::max(r.width, 4.f), 0.f));
        lowY = std::max(lowY, -r.top);
        highY = std::min(highY, std::max(height - r.top - std::max(r.height, 4.f), 0.f));
    }
    // When no delta suits all rectangles, for example with one out on the left and another at the
    // right edge, the group does not move on that axis.
    if (lowX > highX) lowX = highX = 0.f;
    if (lowY > highY) lowY = highY = 0.f;
    return {dx > highX ? highX : std::max(dx, lowX), dy > highY ? highY : std::max(dy, lowY)};
}

void fitRectsIntoArea(const KivaResizeLimits& limits, std::vector<sf::FloatRect>& rects) {
    if (rects.empty()) return;
    const float areaW = limits.boundsWidth, areaH = limits.boundsHeight;
    for (sf::FloatRect& r : rects) {
        // An area size of 0 or less means no limit on that axis. The minimum size wins over the
        // area, so a rectangle may remain larger than the area.
        if (areaW > 0.f && r.width > areaW) r.width = std::max(areaW, limits.minWidth);
        if (areaH > 0.f && r.height > areaH) r.height = std::max(areaH, limits.minHeight);
    }
    float left = rects.front().left, top = rects.front().top;
    float right = left + rects.front().width, bottom = top + rects.front().height;
    for (const sf::FloatRect& r : rects) {
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.left + r.width);
        bottom = std::max(bottom, r.top + r.height);
    }
    const auto shift = [](float low, float high, float area) {
        if (area <= 0.f) return 0.f;
        float d = low < 0.f ? -low : 0.f;
        // The far edge has the last word. For a group from -10 to 120 in an area of 100, d starts
        // at 10 and becomes -20, leaving the group from -30 to 100; the clamp of each rectangle
        // then deals with what still sticks out.
        if (d + high > area) d = area - high;
        return d;
    };
    const float dx = shift(left, right, areaW), dy = shift(top, bottom, areaH);
    for (sf::FloatRect& r : rects) {
        r.left += dx;
        r.top += dy;
        clampRectPosition(r, limits);
    }
}
