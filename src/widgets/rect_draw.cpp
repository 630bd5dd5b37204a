#include "widgets/rect_draw.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <cmath>

namespace {

// Up to five upright quads (a fill and its outline's four sides) in one
// draw. The software renderer fills an upright quad as one rectangle, at
// about half the cost of the shape's triangle fan and strip; the pixels are
// the same.
struct RectQuads {
    sf::Vertex v[20];
    std::size_t n = 0;
    float x = 0.f, y = 0.f;  // the shape's position, added to each local corner as its transform does

    void add(float left, float top, float right, float bottom, sf::Color colour) {
        if (!(right > left) || !(bottom > top)) return;
        const float l = left + x, t = top + y, r = right + x, b = bottom + y;
        v[n++] = sf::Vertex({l, t}, colour);
        v[n++] = sf::Vertex({r, t}, colour);
        v[n++] = sf::Vertex({r, b}, colour);
        v[n++] = sf::Vertex({l, b}, colour);
    }
};

// A rectangle the quads draw as the shape would: a real size and an outline
// outward, or inward and thinner than half of each side. Other shapes bend
// their outline their own way and are drawn as shapes.
bool drawnAsQuads(const sf::FloatRect& r, float thickness) {
    if (!(r.width > 0.f) || !(r.height > 0.f) || !std::isfinite(r.left) || !std::isfinite(r.top) ||
        !std::isfinite(r.width) || !std::isfinite(r.height) || !std::isfinite(thickness))
        return false;
    return thickness >= 0.f || (-2.f * thickness < r.width && -2.f * thickness < r.height);
}

// A clear fill leaves every pixel as it was: only the outline is drawn.
void shape(sf::RenderTarget& target, const sf::FloatRect& r, sf::Color fill, sf::Color outline, float thickness) {
    if (drawnAsQuads(r, thickness)) {
        RectQuads q;
        q.x = r.left;
        q.y = r.top;
        const float w = r.width, h = r.height;
        if (fill.a != 0) q.add(0.f, 0.f, w, h, fill);
        if (thickness > 0.f && outline.a != 0) {
            const float k = thickness;
            q.add(-k, -k, w + k, 0.f, outline);
            q.add(-k, h, w + k, h + k, outline);
            q.add(-k, 0.f, 0.f, h, outline);
            q.add(w, 0.f, w + k, h, outline);
        } else if (thickness < 0.f && outline.a != 0) {
            const float k = -thickness;
            q.add(0.f, 0.f, w, k, outline);
            q.add(0.f, h - k, w, h, outline);
            q.add(0.f, k, k, h - k, outline);
            q.add(w - k, k, w, h - k, outline);
        }
        if (q.n > 0) target.draw(q.v, q.n, sf::Quads);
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
