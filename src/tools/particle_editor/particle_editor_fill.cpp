#include "tools/particle_editor/particle_editor_services.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

namespace {

// An opaque fill is written, not blended: the software renderer then skips
// reading what lies under it, and the pixels are the same.
void fillOpaque(sf::RenderTarget& target, float left, float top, float right, float bottom, sf::Color colour) {
    if (!(right > left) || !(bottom > top)) return;
    sf::RectangleShape s({right - left, bottom - top});
    s.setPosition(left, top);
    s.setFillColor(colour);
    target.draw(s, colour.a == 255 ? sf::BlendNone : sf::BlendAlpha);
}

}  // namespace

void fillAroundHole(sf::RenderTarget& target, const sf::FloatRect& outer, const sf::FloatRect& hole, sf::Color colour) {
    const float right = outer.left + outer.width, bottom = outer.top + outer.height;
    // Whole units strictly inside the hole, so that no pixel at its edge is
    // left to what the hole's cover draws.
    float x0 = std::max(std::floor(hole.left) + 1.f, outer.left);
    float y0 = std::max(std::floor(hole.top) + 1.f, outer.top);
    float x1 = std::min(std::ceil(hole.left + hole.width) - 1.f, right);
    float y1 = std::min(std::ceil(hole.top + hole.height) - 1.f, bottom);
    if (!(x1 > x0) || !(y1 > y0)) x0 = x1 = right, y0 = y1 = bottom;
    fillOpaque(target, outer.left, outer.top, right, y0, colour);
    fillOpaque(target, outer.left, y0, x0, y1, colour);
    fillOpaque(target, x1, y0, right, y1, colour);
    fillOpaque(target, outer.left, y1, right, bottom, colour);
}

void drawRectOutline(sf::RenderTarget& target, const sf::FloatRect& r, sf::Color colour) {
    const float right = r.left + r.width, bottom = r.top + r.height;
    fillOpaque(target, r.left - 1.f, r.top - 1.f, right + 1.f, r.top, colour);
    fillOpaque(target, r.left - 1.f, bottom, right + 1.f, bottom + 1.f, colour);
    fillOpaque(target, r.left - 1.f, r.top, r.left, bottom, colour);
    fillOpaque(target, right, r.top, right + 1.f, bottom, colour);
}
