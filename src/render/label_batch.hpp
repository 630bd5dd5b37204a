#pragma once
// The figures' bodies and labels (names, guild names, their shadows,
// hit-point bars) gathered into one vertex array per texture and blend:
// bodies by sheet, bars untextured, letters on the font's page. A piece
// joins the last array of its kind unless something gathered into a later
// array overlaps it; then it opens a new array at the end. The arrays are
// drawn in the order they were opened, so what lies over what on screen
// never changes. The letters are laid out as a bold text of the label size
// lays them out, and bodies as a sprite lays out its corners, so the pixels
// stay the same.

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/String.hpp>

#include <cstddef>
#include <vector>

namespace sf {
class Font;
class RenderTarget;
class Sprite;
class Texture;
}  // namespace sf

// One array of pieces sharing a texture (none for bars) and a blend.
struct KivaLabelBatchGroup {
    const sf::Texture* texture = nullptr;
    sf::BlendMode blend = sf::BlendAlpha;
    sf::VertexArray vertices{sf::Triangles};
    std::vector<sf::FloatRect> areas;  // of each piece in the array
};

struct KivaLabelBatch {
    sf::RenderTarget* target = nullptr;
    const sf::Font* font = nullptr;
    unsigned size = 14;
    std::vector<KivaLabelBatchGroup> groups;  // the first `used` are open; the rest keep their storage
    std::size_t used = 0;
    unsigned flushes = 0;  // flushes that drew something; read by tests and the benchmark
    unsigned draws = 0;    // draw calls issued
};

// The bounds a bold text of `size` gives `text`, as the text itself reports them.
sf::FloatRect labelTextBounds(const sf::Font& font, unsigned size, const sf::String& text);
// Gathers `text` drawn at `position` with its origin at `origin`.
void addLabelText(KivaLabelBatch& batch, const sf::String& text, sf::Vector2f position, sf::Vector2f origin,
                  sf::Color colour);
// Gathers a filled rectangle, with an outline of `outline` pixels around it.
void addLabelBox(KivaLabelBatch& batch, const sf::FloatRect& box, sf::Color fill, float outline = 0.f,
                 sf::Color outlineColour = sf::Color::Transparent);
// Gathers a textured sprite drawn with `blend`, as the sprite would draw itself.
void addBatchSprite(KivaLabelBatch& batch, const sf::Sprite& sprite, const sf::BlendMode& blend);
// Draws what was gathered, array by array in their order.
void flushLabelBatch(KivaLabelBatch& batch);
// Before something else is drawn over `area`: what was gathered under it is drawn first.
void flushLabelsUnder(KivaLabelBatch& batch, const sf::FloatRect& area);
