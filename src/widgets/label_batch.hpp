#pragma once
// Pieces gathered into one vertex array per texture and blend: the figures'
// bodies by sheet, their names and bars; an item grid's icons by sheet, its
// frames and dots untextured, its counts on the font's page. A piece joins
// the first array of its kind that nothing gathered later under it
// precedes: it goes after the last array holding something it overlaps, and
// opens a new array there when none of its kind follows. The arrays are
// drawn in their order, so what lies over what on screen never changes. The
// letters are laid out as a text of the batch's size and weight lays them
// out, bodies as a sprite lays out its corners and shapes as their fill
// fans, so the pixels stay the same.

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Glyph.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/String.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace sf {
class Font;
class RenderTarget;
class Shape;
class Sprite;
class Texture;
}  // namespace sf

// One array of pieces sharing a texture (none for bars), a blend and a
// primitive: letters, boxes and sprites go as quads (the software renderer
// fills an upright quad as one rectangle, at about half the cost of two
// triangles), shape fans as triangles.
struct KivaLabelBatchGroup {
    const sf::Texture* texture = nullptr;
    sf::BlendMode blend = sf::BlendAlpha;
    sf::VertexArray vertices{sf::Quads};
    std::vector<sf::FloatRect> areas;  // of each piece in the array
    sf::FloatRect bounds;              // around all of them
    // The areas by the square of a coarse grid they touch (squares far apart
    // share a slot), so an overlap test reads the few areas near it: each
    // slot's first link in `head`, each link an area and the slot's next.
    std::vector<int> head;
    std::vector<std::pair<std::uint32_t, int>> links;
};

struct KivaLabelBatch {
    sf::RenderTarget* target = nullptr;
    const sf::Font* font = nullptr;
    unsigned size = 14;
    bool bold = true;                         // the letters' weight
    std::vector<KivaLabelBatchGroup> groups;  // the first `used` are open; the rest keep their storage
    std::size_t used = 0;
    unsigned flushes = 0;  // flushes that drew something; read by tests and the benchmark
    unsigned draws = 0;    // draw calls issued
};

// A text's visible letters, each with its pen position, and the bounds the
// text reports: laid out once, gathered at as many places as it is drawn.
struct KivaLaidOutLabel {
    std::vector<std::pair<sf::Glyph, sf::Vector2f>> letters;
    sf::FloatRect bounds;
};

// Lays `text` out in `size` and weight into `out`; its bounds are those the
// text itself reports.
void layOutLabel(const sf::Font& font, unsigned size, bool bold, const sf::String& text, KivaLaidOutLabel& out);
// Gathers `text` drawn at `position` with its origin at `origin`, in the
// batch's size and weight.
void addLabelText(KivaLabelBatch& batch, const sf::String& text, sf::Vector2f position, sf::Vector2f origin,
                  sf::Color colour);
// The same for letters laid out in the batch's size and weight.
void addLaidOutLabel(KivaLabelBatch& batch, const KivaLaidOutLabel& label, sf::Vector2f position, sf::Vector2f origin,
                     sf::Color colour);
// Gathers a filled rectangle, with an outline of `outline` pixels around it.
void addLabelBox(KivaLabelBatch& batch, const sf::FloatRect& box, sf::Color fill, float outline = 0.f,
                 sf::Color outlineColour = sf::Color::Transparent);
// Gathers a textured sprite drawn with `blend`, as the sprite would draw
// itself; `covers`, when given, holds every pixel it changes (less than its
// bounds where its picture is see-through).
void addBatchSprite(KivaLabelBatch& batch, const sf::Sprite& sprite, const sf::BlendMode& blend,
                    const std::optional<sf::FloatRect>& covers = std::nullopt);
// Gathers the fill of an untextured shape without an outline.
void addBatchShapeFill(KivaLabelBatch& batch, const sf::Shape& shape);
// Draws what was gathered, array by array in their order.
void flushLabelBatch(KivaLabelBatch& batch);
// Before something else is drawn over `area`: what was gathered under it is drawn first.
void flushLabelsUnder(KivaLabelBatch& batch, const sf::FloatRect& area);
