/*
 * Collects the letters of many texts as quads in device pixels and draws them together.
 * addClippedText reads the target's current view, so it must run while the cell's clip is in
 * force; it cuts each letter to that view's viewport. drawClippedTextBatch comes after all the
 * adds, shows the vertices through a one-to-one view and restores the caller's view. The batch's
 * font and size must be set before the first add and stay the same until the draw.
 */
#include "widgets/clipped_text_batch.hpp"

#include "base/text_util.hpp"
#include "widgets/drawn_text_observer.hpp"
#include "widgets/text_glyphs.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>
#include <cmath>

namespace {

// How the current view maps world points to device pixels (top-left origin):
// pixel = offset + world * scale on each axis, kept to the viewport.
struct PixelMapping {
    sf::Vector2f scale;
    sf::Vector2f offset;
    sf::FloatRect viewport;
};

bool currentPixelMapping(const sf::RenderTarget& target, PixelMapping& out) {
    const sf::View& view = target.getView();
    const sf::Vector2f size = view.getSize();
    // A scale and an offset per axis cannot express a rotation, and the sizes are divisors below.
    if (view.getRotation() != 0.f || size.x <= 0.f || size.y <= 0.f) return false;
    const sf::IntRect vp = target.getViewport(view);
    if (vp.width <= 0 || vp.height <= 0) return false;
    out.scale = {static_cast<float>(vp.width) / size.x, static_cast<float>(vp.height) / size.y};
    // A text drawn through a view that scales it is snapped to device pixels
    // by some drawers; the batch leaves those to them.
    const sf::Vector2u real = target.getSize();
    const sf::FloatRect fraction = view.getViewport();
    // Uses the unrounded viewport fraction: an 800-pixel target with fraction 0.25 gives scale 1
    // for a view 200 wide. The smaller of the two axes decides.
    const float textScale = std::min(static_cast<float>(real.x) * fraction.width / size.x,
                                     static_cast<float>(real.y) * fraction.height / size.y);
    if (std::fabs(textScale - 1.f) >= 0.01f) return false;
    const sf::Vector2f topLeft = view.getCenter() - size / 2.f;
    // With scale 1, a view starting at world 50 and a viewport at pixel 300 give offset 250, so
    // world 60 lands on pixel 310.
    out.offset = {static_cast<float>(vp.left) - topLeft.x * out.scale.x,
                  static_cast<float>(vp.top) - topLeft.y * out.scale.y};
    out.viewport = sf::FloatRect(vp);
    return true;
}

float mapped(float world, float scale, float offset) { return scale == 1.f ? world + offset : world * scale + offset; }

// One letter's quad (corners in device pixels), cut to the viewport with its
// texture cut alike; an uncut quad keeps its corners to the bit.
struct Corners {
    float left, top, right, bottom;
};

void addCutQuad(sf::VertexArray& out, const Corners& quad, const sf::FloatRect& tex, const sf::FloatRect& clip,
                sf::Color colour) {
    const float left = std::max(quad.left, clip.left);
    const float top = std::max(quad.top, clip.top);
    const float right = std::min(quad.right, clip.left + clip.width);
    const float bottom = std::min(quad.bottom, clip.top + clip.height);
    // A quad outside the clip, or just touching its edge, has no area left and adds nothing.
    if (!(right > left) || !(bottom > top)) return;
    const auto along = [](float at, float from, float to, float t0, float span) {
        // The ends are returned without interpolation to avoid rounding. For a cut, a quad from 10
        // to 20 with texture 100 to 110, clipped at 14, starts at texture 104.
        return at == from ? t0 : at == to ? t0 + span : t0 + (at - from) / (to - from) * span;
    };
    appendGlyphCorners(out, left, top, right, bottom, colour, along(left, quad.left, quad.right, tex.left, tex.width),
                       along(top, quad.top, quad.bottom, tex.top, tex.height),
                       along(right, quad.left, quad.right, tex.left, tex.width),
                       along(bottom, quad.top, quad.bottom, tex.top, tex.height));
}

}  // namespace

bool addClippedText(KivaClippedTextBatch& batch, const sf::RenderTarget& target, std::string_view text,
                    sf::Vector2f position, unsigned size, sf::Color colour) {
    // One draw call binds one texture, and a font keeps a separate page for each character size.
    if (!batch.font || size != batch.size) return false;
    PixelMapping map;
    if (!currentPixelMapping(target, map)) return false;
    // Reported after the checks, so a text the batch refuses is not noted here.
    noteDrawnText(text, *batch.font, size, position);
    constexpr float pad = 1.f;  // a text's quads reach one pixel past each letter
    forEachTextGlyph(
        *batch.font, size, false, decodeUtf8ToSfString(text),
        [&](const sf::Glyph& g, sf::Vector2f pen) {
            // The text's own vertex, then its position, as the text's transform adds them.
            const float left = position.x + (pen.x + g.bounds.left - pad);
            const float top = position.y + (pen.y + g.bounds.top - pad);
            const float right = position.x + (pen.x + g.bounds.left + g.bounds.width + pad);
            const float bottom = position.y + (pen.y + g.bounds.top + g.bounds.height + pad);
            const float l = mapped(left, map.scale.x, map.offset.x), r = mapped(right, map.scale.x, map.offset.x);
            const float t = mapped(top, map.scale.y, map.offset.y), b = mapped(bottom, map.scale.y, map.offset.y);
            // Widened by the same pixel as the quad, so the glyph is not stretched.
            const sf::FloatRect tex(static_cast<float>(g.textureRect.left) - pad,
                                    static_cast<float>(g.textureRect.top) - pad,
                                    static_cast<float>(g.textureRect.width) + 2.f * pad,
                                    static_cast<float>(g.textureRect.height) + 2.f * pad);
            addCutQuad(batch.letters, {l, t, r, b}, tex, map.viewport, colour);
        },
        [](sf::Vector2f, sf::Vector2f) {});
    return true;
}

void drawClippedTextBatch(sf::RenderTarget& target, KivaClippedTextBatch& batch) {
    if (batch.letters.getVertexCount() > 0 && batch.font) {
        const sf::View previous = target.getView();
        const sf::Vector2u real = target.getSize();
        // The vertices are already device pixels, and the caller's view would transform them a
        // second time.
        target.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(real.x), static_cast<float>(real.y))));
        sf::RenderStates states;
        // Fetched at draw time because loading glyphs during the adds may have enlarged the page.
        states.texture = &batch.font->getTexture(batch.size);
        target.draw(batch.letters, states);
        target.setView(previous);
    }
    // Emptied even when nothing could be drawn; the vertex memory is kept for the next round.
    batch.letters.clear();
}
