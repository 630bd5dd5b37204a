#include "widgets/rect_batch.hpp"

namespace {

// Corners as a shape at (x, y) places its local corners: local + position.
void quad(KivaRectBatch& batch, float x, float y, float left, float top, float right, float bottom, sf::Color colour) {
    const float l = left + x, t = top + y, r = right + x, b = bottom + y;
    sf::VertexArray& v = batch.vertices;
    v.append({{l, t}, colour});
    v.append({{r, t}, colour});
    v.append({{r, b}, colour});
    v.append({{l, t}, colour});
    v.append({{r, b}, colour});
    v.append({{l, b}, colour});
}

}  // namespace

void addBatchFill(KivaRectBatch& batch, float x, float y, float w, float h, sf::Color colour) {
    // A fully transparent fill leaves every pixel as it was.
    if (colour.a != 0) quad(batch, x, y, 0.f, 0.f, w, h, colour);
}

void addBatchRect(KivaRectBatch& batch, const sf::FloatRect& rect, sf::Color fill, sf::Color outline) {
    const float x = rect.left, y = rect.top, w = rect.width, h = rect.height;
    addBatchFill(batch, x, y, w, h, fill);
    if (outline.a == 0) return;
    // The ring split into four strips that cover each of its pixels once.
    quad(batch, x, y, -1.f, -1.f, w + 1.f, 0.f, outline);
    quad(batch, x, y, -1.f, h, w + 1.f, h + 1.f, outline);
    quad(batch, x, y, -1.f, 0.f, 0.f, h, outline);
    quad(batch, x, y, w, 0.f, w + 1.f, h, outline);
}

void drawRectBatch(sf::RenderTarget& target, KivaRectBatch& batch) {
    if (batch.vertices.getVertexCount() > 0) target.draw(batch.vertices);
    batch.vertices.clear();
}
