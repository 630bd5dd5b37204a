#include "widgets/rect_draw.hpp"

#include "widgets/rect_batch.hpp"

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
    if (fill.a == 0 && rect.width > 0.f && rect.height > 0.f) {
        // A clear fill leaves every pixel as it was: only the outline is drawn
        // (a shape of no width or height bends its outline its own way).
        KivaRectBatch batch;
        addBatchRect(batch, rect, fill, outline);
        drawRectBatch(target, batch);
        return;
    }
    shape(target, rect, fill, outline, outline.a != 0 ? 1.f : 0.f);
}

void drawOutlinedRect(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color fill, sf::Color outline,
                      float thickness) {
    shape(target, rect, fill, outline, thickness);
}
