#pragma once
// The geometry of the alignment toolbar on a work list of rectangles, one
// per zone at the zone's index: align, match size, distribute, space and
// pack, the clamped move of a group and the fit of a group into an area.
// Knows nothing of zones or the editor.

#include "widgets/resize_handles.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

struct KivaLayoutRect {
    float x = 0, y = 0, w = 0, h = 0;
    int order = 0;  // breaks ties when sorting
};

// The selection's indices inside the list, each at its first occurrence.
std::vector<int> uniqueValidSelection(const std::vector<KivaLayoutRect>& list, const std::vector<int>& selection);
// rule 0 left, 1 right, 2 top, 3 bottom, 4 horizontal centre, 5 vertical centre.
void alignLayoutRects(std::vector<KivaLayoutRect>& list, const std::vector<int>& selection, int reference, int rule);
void matchLayoutRectSize(std::vector<KivaLayoutRect>& list, const std::vector<int>& selection, int reference,
                         bool height);
void distributeLayoutRects(std::vector<KivaLayoutRect>& list, const std::vector<int>& selection, bool vertical);
void spaceLayoutRects(std::vector<KivaLayoutRect>& list, const std::vector<int>& selection, bool vertical, float gap);

// The delta nearest (dx, dy) that keeps every rectangle (at least 4 x 4)
// inside W x H; a group already sticking out moves no further out.
sf::Vector2f clampMoveDelta(const std::vector<sf::FloatRect>& rects, float dx, float dy, float width, float height);
// Fits a group into the limits' bounds: oversized rectangles narrowed, the
// group shifted as one, then each clamped into the area.
void fitRectsIntoArea(const KivaResizeLimits& limits, std::vector<sf::FloatRect>& rects);
