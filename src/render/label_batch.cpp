/*
 * Gathers label boxes and letters into two vertex arrays, so that many labels cost at most two
 * draws per flush. A flush draws all bars first and all letters on top, which matches the order of
 * the calls as long as no box has to cover a letter gathered earlier. The area lists exist to find
 * that case: a box that meets gathered letters forces a flush first. Callers must flush once more
 * at the end, and before drawing anything else over a gathered label.
 */
#include "render/label_batch.hpp"

#include "widgets/text_glyphs.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

namespace {

void quad(sf::VertexArray& out, float left, float top, float right, float bottom, sf::Color colour,
          sf::FloatRect tex = {}) {
    appendGlyphQuad(out, left, top, right, bottom, colour, tex.left, tex.top, tex.left + tex.width,
                    tex.top + tex.height);
}

// Rectangles that merely share an edge do not count as overlapping, so labels packed side by side
// cause no flush.
bool overlapsAny(const std::vector<sf::FloatRect>& areas, const sf::FloatRect& r) {
    return std::any_of(areas.begin(), areas.end(), [&](const sf::FloatRect& a) { return a.intersects(r); });
}

}  // namespace

sf::FloatRect labelTextBounds(const sf::Font& font, unsigned size, const sf::String& text) {
    // The minimums start at the text size and the maximums at 0, so each glyph or blank can only
    // widen the box.
    float minX = static_cast<float>(size), minY = static_cast<float>(size), maxX = 0.f, maxY = 0.f;
    forEachTextGlyph(
        font, size, true, text,
        [&](const sf::Glyph& g, sf::Vector2f pen) {
            minX = std::min(minX, pen.x + g.bounds.left);
            maxX = std::max(maxX, pen.x + g.bounds.left + g.bounds.width);
            minY = std::min(minY, pen.y + g.bounds.top);
            maxY = std::max(maxY, pen.y + g.bounds.top + g.bounds.height);
        },
        [&](sf::Vector2f before, sf::Vector2f after) {
            minX = std::min(minX, before.x);
            minY = std::min(minY, before.y);
            maxX = std::max(maxX, after.x);
            maxY = std::max(maxY, after.y);
        });
    return {minX, minY, maxX - minX, maxY - minY};
}

void addLabelText(KivaLabelBatch& batch, const sf::String& text, sf::Vector2f position, sf::Vector2f origin,
                  sf::Color colour) {
    if (!batch.font) return;
    const sf::Vector2f shift(-origin.x + position.x, -origin.y + position.y);
    constexpr float pad = 1.f;  // the text's quads reach one pixel past each letter
    // A width of -1 means no letter has been placed yet. A text of blanks alone keeps it and so
    // leaves no area behind.
    sf::FloatRect area(0.f, 0.f, -1.f, -1.f);
    forEachTextGlyph(
        *batch.font, batch.size, true, text,
        [&](const sf::Glyph& g, sf::Vector2f pen) {
            const float left = g.bounds.left - pad, top = g.bounds.top - pad;
            const float right = g.bounds.left + g.bounds.width + pad;
            const float bottom = g.bounds.top + g.bounds.height + pad;
            // The texture rectangle grows by the same pixel on each side as the quad, so the
            // letter is not stretched.
            const sf::FloatRect tex(static_cast<float>(g.textureRect.left) - pad,
                                    static_cast<float>(g.textureRect.top) - pad,
                                    static_cast<float>(g.textureRect.width) + 2.f * pad,
                                    static_cast<float>(g.textureRect.height) + 2.f * pad);
            quad(batch.letters, pen.x + left + shift.x, pen.y + top + shift.y, pen.x + right + shift.x,
                 pen.y + bottom + shift.y, colour, tex);
            const sf::FloatRect r(pen.x + left + shift.x, pen.y + top + shift.y, right - left, bottom - top);
            if (area.width < 0.f) {
                area = r;
            } else {
                const float l = std::min(area.left, r.left), t = std::min(area.top, r.top);
                const float rr = std::max(area.left + area.width, r.left + r.width);
                const float bb = std::max(area.top + area.height, r.top + r.height);
                area = {l, t, rr - l, bb - t};
            }
        },
        [](sf::Vector2f, sf::Vector2f) {});
    if (area.width >= 0.f) {
        batch.letterAreas.push_back(area);
        batch.areas.push_back(area);
    }
}

void addLabelBox(KivaLabelBatch& batch, const sf::FloatRect& box, sf::Color fill, float outline,
                 sf::Color outlineColour) {
    // A 30x4 box at (10,20) with outline 1 covers 32x6 pixels from (9,19).
    const sf::FloatRect whole(box.left - outline, box.top - outline, box.width + 2.f * outline,
                              box.height + 2.f * outline);
    // Drawn after the letters gathered so far only if it covers none of them.
    if (overlapsAny(batch.letterAreas, whole)) flushLabelBatch(batch);
    // Only letters can force a flush here. Bars may overlap bars, because they keep their order
    // within the one array.
    batch.areas.push_back(whole);
    const float l = box.left, t = box.top, r = box.left + box.width, b = box.top + box.height;
    quad(batch.bars, l, t, r, b, fill);
    if (outline > 0.f) {
        // The top and bottom strips include the corners and the side strips stop short of them, so
        // a translucent outline is not blended twice there.
        quad(batch.bars, l - outline, t - outline, r + outline, t, outlineColour);
        quad(batch.bars, l - outline, b, r + outline, b + outline, outlineColour);
        quad(batch.bars, l - outline, t, l, b, outlineColour);
        quad(batch.bars, r, t, r + outline, b, outlineColour);
    }
}

void flushLabelBatch(KivaLabelBatch& batch) {
    if (batch.target && (batch.bars.getVertexCount() > 0 || batch.letters.getVertexCount() > 0)) {
        if (batch.bars.getVertexCount() > 0) batch.target->draw(batch.bars);
        if (batch.letters.getVertexCount() > 0 && batch.font)
            batch.target->draw(batch.letters, sf::RenderStates(&batch.font->getTexture(batch.size)));
        ++batch.flushes;
    }
    // The lists are emptied even when there is no target, so nothing old turns up in a later
    // flush.
    batch.bars.clear();
    batch.letters.clear();
    batch.letterAreas.clear();
    batch.areas.clear();
}

void flushLabelsUnder(KivaLabelBatch& batch, const sf::FloatRect& area) {
    // Unlike addLabelBox this tests bars as well as letters, since whatever the caller draws next
    // would otherwise end up beneath both.
    if (overlapsAny(batch.areas, area)) flushLabelBatch(batch);
}
