/*
 * Draws the shapes of tab hosts straight onto the render target and keeps no state between calls.
 * Upright bars and frames go through drawBar, which snaps them to whole pixels, while slanted or
 * curved outlines are built from thin quads filled by fillConvexPolygon. The one-pixel and the
 * two-pixel pill outline share the points of pillOutlinePoints. The trapezoid outline takes its
 * corners from trapezoidSlant and trapezoidTop, so a fill built from the same two functions has
 * matching edges.
 */
#include "ui/runtime/tabs/tab_shapes.hpp"

#include "widgets/rect_draw.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// A NaN size fails these comparisons too, so it counts as no area.
bool hasArea(const sf::FloatRect& r) { return r.width > 0.f && r.height > 0.f; }

void fillRect(sf::RenderTarget& target, const sf::FloatRect& r, sf::Color colour) {
    if (!hasArea(r)) return;
    drawRect(target, r, colour, sf::Color::Transparent);
}

// The position is the top left corner of the circle's bounding square, not its centre. The circle
// is approximated by 16 points.
void fillCircle(sf::RenderTarget& target, float left, float top, float radius, sf::Color colour) {
    sf::CircleShape circle(radius, 16);
    circle.setPosition(left, top);
    circle.setFillColor(colour);
    target.draw(circle);
}

}  // namespace

void drawBox(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color fill, sf::Color outline) {
    if (hasArea(rect)) drawRect(target, rect, fill, outline);
}

void drawBar(sf::RenderTarget& target, float x, float y, float w, float h, sf::Color colour) {
    w = std::max(w, 1.f);
    h = std::max(h, 1.f);
    // Both edges are rounded, not the size, so bars that share an edge still meet after snapping.
    // With x = 10.4 and w = 2.3 the bar covers 10 to 13, and a neighbour starting at 12.7 begins
    // at 13.
    const float x0 = std::round(x), y0 = std::round(y);
    const float x1 = std::max(std::round(x + w), x0 + 1.f), y1 = std::max(std::round(y + h), y0 + 1.f);
    fillRect(target, {x0, y0, x1 - x0, y1 - y0}, colour);
}

void drawPolyline(sf::RenderTarget& target, const sf::Vector2f* points, std::size_t count, sf::Color colour,
                  bool closed) {
    if (!points || count < 2) return;
    sf::VertexArray lines(sf::LinesStrip);
    // Half-pixel offset: a 1-pixel line through whole coordinates lands on one row of pixels.
    for (std::size_t i = 0; i < count; ++i) lines.append(sf::Vertex({points[i].x + 0.5f, points[i].y + 0.5f}, colour));
    // A line strip does not join its ends by itself, so the first point is appended again.
    if (closed) lines.append(sf::Vertex({points[0].x + 0.5f, points[0].y + 0.5f}, colour));
    target.draw(lines);
}

// Builds a quad around the segment by moving both ends half the width to either side along the
// normal. From (0, 10) to (20, 10) with width 2 the normal is (0, 1), so the quad covers y from 9
// to 11. The ends are cut flat at the given points.
void drawThickLine(sf::RenderTarget& target, float x1, float y1, float x2, float y2, sf::Color colour, float width) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The normal is divided by the length, so a segment of almost no length is dropped first.
    if (length < 0.01f) return;
    const float nx = -dy / length * width * 0.5f, ny = dx / length * width * 0.5f;
    const sf::Vector2f quad[4] = {{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}};
    fillConvexPolygon(target, quad, 4, colour);
}

// Each triangle of the fan starts at the first point, so the points must go around the edge in
// order and the polygon must be convex. A concave one would be filled outside its outline.
void fillConvexPolygon(sf::RenderTarget& target, const sf::Vector2f* points, std::size_t count, sf::Color colour) {
    if (!points || count < 3) return;
    sf::VertexArray fan(sf::TriangleFan);
    for (std::size_t i = 0; i < count; ++i) fan.append(sf::Vertex(points[i], colour));
    target.draw(fan);
}

// Walks once around the pill, with y pointing down so that 90 degrees is the bottom. For a
// horizontal pill of 40 x 20 at (0, 0) the radius is 10: the left half runs (10, 20), (0, 10),
// (10, 0), the right half (30, 0), (40, 10), (30, 20). The straight sides are not stored; they
// appear when the halves are joined and the loop is closed.
std::vector<sf::Vector2f> pillOutlinePoints(const sf::FloatRect& r, bool horizontal) {
    std::vector<sf::Vector2f> points;
    const float radius = std::min(r.width, r.height) / 2.f;
    if (radius < 1.f) return points;
    points.reserve(18);
    auto halfCircle = [&](float cx, float cy, float startDegrees) {
        for (int k = 0; k <= 8; ++k) {
            const float a = (startDegrees + static_cast<float>(k) * 22.5f) * kPi / 180.f;
            points.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
        }
    };
    if (horizontal) {
        halfCircle(r.left + radius, r.top + r.height / 2.f, 90.f);
        halfCircle(r.left + r.width - radius, r.top + r.height / 2.f, -90.f);
    } else {
        halfCircle(r.left + r.width / 2.f, r.top + radius, 180.f);
        halfCircle(r.left + r.width / 2.f, r.top + r.height - radius, 0.f);
    }
    return points;
}

void drawPill(sf::RenderTarget& target, const sf::FloatRect& r, sf::Color fill, sf::Color outline, bool horizontal) {
    if (!hasArea(r)) return;
    const float radius = std::min(r.width, r.height) / 2.f;
    // Too thin for round ends: pillOutlinePoints would return nothing here, so a plain box stands
    // in for the pill.
    if (radius < 1.f) {
        drawBox(target, r, fill, outline);
        return;
    }
    if (horizontal) {
        // The middle reaches one pixel into each round end, so no gap shows between them. For a
        // pill 40 wide with radius 10 it covers x from 9 to 31 instead of 10 to 30.
        fillRect(target, {r.left + radius - 1.f, r.top, std::max(r.width - 2.f * radius + 2.f, 1.f), r.height}, fill);
        fillCircle(target, r.left, r.top + r.height / 2.f - radius, radius, fill);
        fillCircle(target, r.left + r.width - 2.f * radius, r.top + r.height / 2.f - radius, radius, fill);
    } else {
        fillRect(target, {r.left, r.top + radius - 1.f, r.width, std::max(r.height - 2.f * radius + 2.f, 1.f)}, fill);
        fillCircle(target, r.left + r.width / 2.f - radius, r.top, radius, fill);
        fillCircle(target, r.left + r.width / 2.f - radius, r.top + r.height - 2.f * radius, radius, fill);
    }
    const auto points = pillOutlinePoints(r, horizontal);
    drawPolyline(target, points.data(), points.size(), outline, true);
}

void drawTwoPixelFrame(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color colour) {
    if (!hasArea(rect)) return;
    // With less than 2 pixels the far bars would start before the near ones, outside the
    // rectangle.
    const float w = std::max(rect.width, 2.f), h = std::max(rect.height, 2.f);
    drawBar(target, rect.left, rect.top, w, 2.f, colour);
    drawBar(target, rect.left, rect.top + h - 2.f, w, 2.f, colour);
    drawBar(target, rect.left, rect.top, 2.f, h, colour);
    drawBar(target, rect.left + w - 2.f, rect.top, 2.f, h, colour);
}

void drawPillOutline(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color colour, bool horizontal) {
    if (!hasArea(rect)) return;
    const auto points = pillOutlinePoints(rect, horizontal);
    // Without points the pill is too thin to be rounded, and the square frame takes its place.
    if (points.empty()) {
        drawTwoPixelFrame(target, rect, colour);
        return;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const sf::Vector2f& a = points[i];
        // The modulo leads from the last point back to the first, which draws the remaining
        // straight side.
        const sf::Vector2f& b = points[(i + 1) % points.size()];
        drawThickLine(target, a.x, a.y, b.x, b.y, colour, 2.f);
    }
}

void drawFolderOutline(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color colour, float thickness,
                       bool touchesContent, KivaUiTabPlacement openSide) {
    if (!hasArea(rect)) return;
    const float t = std::max(thickness, 1.f);
    const float w = std::max(rect.width, t), h = std::max(rect.height, t);
    const float x = rect.left, y = rect.top;
    // A side is open only while the tab touches the content; otherwise all four bars are drawn.
    // The bars next to the open side keep their full length, so they run right up to the content.
    auto open = [&](KivaUiTabPlacement side) { return touchesContent && side == openSide; };
    if (!open(KivaUiTabPlacement::top)) drawBar(target, x, y, w, t, colour);
    if (!open(KivaUiTabPlacement::bottom)) drawBar(target, x, y + h - t, w, t, colour);
    if (!open(KivaUiTabPlacement::left)) drawBar(target, x, y, t, h, colour);
    if (!open(KivaUiTabPlacement::right)) drawBar(target, x + w - t, y, t, h, colour);
}

// The smallest of the three limits wins: a tab of 100 x 24 gives 22, 10.8 and 12, so the slant is
// 10.8. A narrow tab of 40 x 24 is limited by its width to 8.8.
float trapezoidSlant(const sf::FloatRect& r) { return std::min({r.width * 0.22f, r.height * 0.45f, 12.f}); }

// An inactive tab starts a little lower than the active one, by at most 4 pixels: a height of 24
// gives 4, a height of 10 gives 2.2.
float trapezoidTop(const sf::FloatRect& r, bool active) {
    return active ? r.top : r.top + std::min(r.height * 0.22f, 4.f);
}

void drawTrapezoidOutline(sf::RenderTarget& target, const sf::FloatRect& r, sf::Color colour, bool active) {
    if (!hasArea(r)) return;
    const float s = trapezoidSlant(r);
    const float top = trapezoidTop(r, active);
    const float bottom = r.top + r.height;
    drawThickLine(target, r.left + s, top, r.left + r.width - s, top, colour, 2.f);
    drawThickLine(target, r.left + s, top, r.left, bottom, colour, 2.f);
    drawThickLine(target, r.left + r.width - s, top, r.left + r.width, bottom, colour, 2.f);
    // The active tab has no bottom line, so it stays open towards the content below it.
    if (!active) drawThickLine(target, r.left, bottom, r.left + r.width, bottom, colour, 2.f);
}
