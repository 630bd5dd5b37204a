#include "widgets/rect_draw.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/VertexArray.hpp>

namespace {

// The outline band alone, with the same vertices, order and transform as the
// shape's own outline: a transparent fill blends to nothing but still costs
// every pixel of the rectangle on the software renderer.
void outlineOnly(sf::RenderTarget& target, const sf::FloatRect& r, sf::Color outline, float thickness) {
    const sf::Vector2f corners[4] = {{0.f, 0.f}, {r.width, 0.f}, {r.width, r.height}, {0.f, r.height}};
    const sf::Vector2f outward[4] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
    sf::VertexArray band(sf::TriangleStrip, 10);
    for (std::size_t i = 0; i < 5; ++i) {
        const std::size_t c = i % 4;
        band[i * 2].position = corners[c];
        band[i * 2 + 1].position = corners[c] + outward[c] * thickness;
        band[i * 2].color = band[i * 2 + 1].color = outline;
    }
    sf::RenderStates states;
    states.transform.translate(r.left, r.top);
    target.draw(band, states);
}

// A clear fill leaves every pixel as it was: only the outline is drawn (a
// shape of no width or height bends its outline its own way).
void shape(sf::RenderTarget& target, const sf::FloatRect& r, sf::Color fill, sf::Color outline, float thickness) {
    if (fill.a == 0 && r.width > 0.f && r.height > 0.f) {
        if (thickness != 0.f && outline.a != 0) outlineOnly(target, r, outline, thickness);
        return;
    }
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
