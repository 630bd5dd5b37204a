/*
 * Builds coloured rectangles as four vertices each and appends them to the caller's batch, whose
 * vertex array is the only state kept between calls. The add functions all end in quad, so the
 * order of the calls is the order in which the rectangles cover one another. drawRectBatch sends
 * the whole array to the target and empties it, so one batch can serve again at once.
 */
#include "widgets/rect_batch.hpp"

#include <algorithm>
#include <utility>

namespace {

// Corners as a shape at (x, y) places its local corners: local + position.
void quad(KivaRectBatch& batch, float x, float y, float left, float top, float right, float bottom, sf::Color colour) {
    const float l = left + x, t = top + y, r = right + x, b = bottom + y;
    sf::VertexArray& v = batch.vertices;
    v.append({{l, t}, colour});
    v.append({{r, t}, colour});
    v.append({{r, b}, colour});
    v.append({{l, b}, colour});
}

}  // namespace

void addBatchFill(KivaRectBatch& batch, float x, float y, float w, float h, sf::Color colour) {
    // A fully transparent fill leaves every pixel as it was.
    if (colour.a != 0) quad(batch, x, y, 0.f, 0.f, w, h, colour);
}

namespace {

// The spans of [left, right) that no hole reaching over the whole band
// [top, bottom) covers.
void openSpans(const std::vector<sf::IntRect>& holes, float top, float bottom, float left, float right,
               std::vector<std::pair<float, float>>& out) {
    std::vector<std::pair<float, float>> covered;
    for (const sf::IntRect& h : holes)
        if (static_cast<float>(h.top) <= top && static_cast<float>(h.top + h.height) >= bottom)
            covered.emplace_back(static_cast<float>(h.left), static_cast<float>(h.left + h.width));
    // Sorted by left edge, so one sweep is enough. For [0, 40) with holes [10, 20) and [15, 30) it
    // yields (0, 10) and (30, 40).
    std::sort(covered.begin(), covered.end());
    out.clear();
    float x = left;
    for (const auto& [from, to] : covered) {
        if (from > x) out.emplace_back(x, std::min(from, right));
        // The maximum keeps x from moving back when a hole ends inside an earlier, longer one.
        x = std::max(x, to);
        if (x >= right) break;
    }
    if (x < right) out.emplace_back(x, right);
}

}  // namespace

void addBatchFillExcept(KivaRectBatch& batch, const sf::FloatRect& rect, sf::Color colour,
                        const std::vector<sf::IntRect>& holes) {
    // Written as negated comparisons so that a NaN size is turned away too.
    if (colour.a == 0 || !(rect.width > 0.f) || !(rect.height > 0.f)) return;
    const float left = rect.left, right = rect.left + rect.width;
    const float top = rect.top, bottom = rect.top + rect.height;
    // Bands between the edges of the holes that lie inside the rectangle.
    std::vector<float> edges{top, bottom};
    std::vector<sf::IntRect> inside;
    for (const sf::IntRect& h : holes) {
        if (h.width <= 0 || h.height <= 0) continue;
        const float l = static_cast<float>(h.left), r = static_cast<float>(h.left + h.width);
        const float t = static_cast<float>(h.top), b = static_cast<float>(h.top + h.height);
        if (r <= left || l >= right || b <= top || t >= bottom) continue;
        inside.push_back(h);
        // Clamped, so a hole that sticks out adds no band beyond the rectangle.
        edges.push_back(std::clamp(t, top, bottom));
        edges.push_back(std::clamp(b, top, bottom));
    }
    if (inside.empty()) {
        addBatchFill(batch, left, top, rect.width, rect.height, colour);
        return;
    }
    std::sort(edges.begin(), edges.end());
    // Between two neighbouring edges no hole begins or ends, so each hole covers a band's full
    // height or none of it, as openSpans needs. Equal edges would give bands of no height.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // A span open over several bands in a row becomes one quad.
    struct Open {
        float from, to, top;
    };
    std::vector<Open> open, next;
    std::vector<std::pair<float, float>> spans;
    const auto close = [&](const Open& o, float at) { quad(batch, 0.f, 0.f, o.from, o.top, o.to, at, colour); };
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const float y0 = edges[i], y1 = edges[i + 1];
        openSpans(inside, y0, y1, left, right, spans);
        next.clear();
        for (const auto& [from, to] : spans) {
            // Exact float comparison works here: unchanged spans come from the same hole edges and
            // rectangle sides in both bands.
            const auto same =
                std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.from == from && o.to == to; });
            next.push_back({from, to, same != open.end() ? same->top : y0});
        }
        // A span missing from the new band ended at y0. A 100 x 100 rectangle at the origin with a
        // 40 x 10 hole at (20, 30) gives four quads: above, left, right and below.
        for (const Open& o : open)
            if (std::none_of(next.begin(), next.end(), [&](const Open& n) { return n.from == o.from && n.to == o.to; }))
                close(o, y0);
        std::swap(open, next);
    }
    for (const Open& o : open) close(o, bottom);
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

void drawRectBatch(sf::RenderTarget& target, KivaRectBatch& batch, const sf::BlendMode& blend) {
    if (batch.vertices.getVertexCount() > 0) target.draw(batch.vertices, sf::RenderStates(blend));
    batch.vertices.clear();
}
