#include "widgets/rect_draw.hpp"

#include <SFML/Graphics/RectangleShape.hpp>

namespace {

void shape(sf::RenderTarget& target, const sf::FloatRect& r, sf::Color fill, sf::Color outline, float thickness) {
    sf::RectangleShape s({r.width, r.height});
    s.setPosition(r.left, r.top);
    s.setFillColor(fill);
    if (thickness != 0.f) {
        s.setOutlineColor(outline);
        s.setOutlineThickness(thickness);
    }
    target.draw(s);
}

}  // namespace

void drawRect(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color fill, sf::Color outline) {
    shape(target, rect, fill, outline, outline.a != 0 ? 1.f : 0.f);
}

void drawOutlinedRect(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color fill, sf::Color outline,
                      float thickness) {
    shape(target, rect, fill, outline, thickness);
}
