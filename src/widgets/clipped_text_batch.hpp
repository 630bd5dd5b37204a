#pragma once
// Texts of many clipped cells gathered into one vertex array on the font's
// page and drawn with one call. Each text is added while the target is
// narrowed to its cell (a clip scope is open): its letters are mapped to
// device pixels as that narrowed view maps them and cut to the view's
// viewport, so the pixels are those of the text drawn through the clip.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <string_view>

namespace sf {
class Font;
}

struct KivaClippedTextBatch {
    const sf::Font* font = nullptr;      // the font the texts are drawn in
    unsigned size = 0;                   // their character size
    sf::VertexArray letters{sf::Quads};  // in device pixels
};

// Gathers UTF-8 `text` at `position` as the target's current view shows it.
// False (nothing gathered) when the batch cannot draw it the same way: no
// font, another size, a rotated view or one that scales the text.
bool addClippedText(KivaClippedTextBatch& batch, const sf::RenderTarget& target, std::string_view text,
                    sf::Vector2f position, unsigned size, sf::Color colour);
// Draws what was gathered in one call and empties the batch.
void drawClippedTextBatch(sf::RenderTarget& target, KivaClippedTextBatch& batch);
