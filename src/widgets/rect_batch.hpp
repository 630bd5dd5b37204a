#pragma once
// Untextured rectangles gathered into one vertex array and drawn with one
// call. Each rectangle covers the pixels a drawRect of it covers, and later
// ones lie over earlier ones, so the pixels stay the same.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <vector>

// Quads, not triangle pairs: the software renderer fills an upright quad as
// one rectangle, at about half the cost of its two triangles.
struct KivaRectBatch {
    sf::VertexArray vertices{sf::Quads};
};

// A plain fill of w x h at (x, y); a negative size spans the other way, as a
// rectangle shape of that size does.
void addBatchFill(KivaRectBatch& batch, float x, float y, float w, float h, sf::Color colour);
// A plain fill of `rect` that leaves out the whole pixels of `holes` (they
// may overlap): for pixels a later opaque fill covers anyway. Every other
// pixel is covered as the plain fill covers it, each once.
void addBatchFillExcept(KivaRectBatch& batch, const sf::FloatRect& rect, sf::Color colour,
                        const std::vector<sf::IntRect>& holes);
// What drawRect draws: the fill and, unless the outline is fully transparent,
// a one-pixel outline outside the rectangle.
void addBatchRect(KivaRectBatch& batch, const sf::FloatRect& rect, sf::Color fill, sf::Color outline);
// Draws what was gathered and empties the batch. Opaque fills may go without
// blending: their pixels are their colour either way, and the rasteriser
// then need not read what lies under them.
void drawRectBatch(sf::RenderTarget& target, KivaRectBatch& batch, const sf::BlendMode& blend = sf::BlendAlpha);
