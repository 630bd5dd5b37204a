#pragma once
// The figures' labels (names, guild names, their shadows, hit-point bars)
// gathered into two vertex arrays, bars untextured and letters on the font's
// page, and drawn with two calls instead of several a figure. The letters are
// laid out as a bold text of the label size lays them out, so the pixels stay
// the same. A bar that would cover letters gathered before it has both drawn
// first, so that what lies over what on screen never changes.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/String.hpp>

#include <vector>

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf

struct KivaLabelBatch {
    sf::RenderTarget* target = nullptr;
    const sf::Font* font = nullptr;
    unsigned size = 14;
    sf::VertexArray bars{sf::Triangles};
    sf::VertexArray letters{sf::Triangles};
    std::vector<sf::FloatRect> letterAreas;  // of the letters gathered since the last flush
    std::vector<sf::FloatRect> areas;        // of everything gathered since the last flush
    unsigned flushes = 0;                    // draw pairs issued; read by tests and the benchmark
};

// The bounds a bold text of `size` gives `text`, as the text itself reports them.
sf::FloatRect labelTextBounds(const sf::Font& font, unsigned size, const sf::String& text);
// Gathers `text` drawn at `position` with its origin at `origin`.
void addLabelText(KivaLabelBatch& batch, const sf::String& text, sf::Vector2f position, sf::Vector2f origin,
                  sf::Color colour);
// Gathers a filled rectangle, with an outline of `outline` pixels around it.
void addLabelBox(KivaLabelBatch& batch, const sf::FloatRect& box, sf::Color fill, float outline = 0.f,
                 sf::Color outlineColour = sf::Color::Transparent);
// Draws what was gathered, bars first.
void flushLabelBatch(KivaLabelBatch& batch);
// Before something else is drawn over `area`: what was gathered under it is drawn first.
void flushLabelsUnder(KivaLabelBatch& batch, const sf::FloatRect& area);
