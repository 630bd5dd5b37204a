#pragma once
// Walks the letters of a text as sf::Text lays them out (kerning, blanks,
// tabs, line breaks, no letter spacing): `glyph` gets each visible letter and
// its pen position, `space` each blank's pen before and after. Batches that
// gather letters into one vertex array use it, so their pixels stay those of
// the text drawn on its own.

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

template <typename Glyph, typename Space>
void forEachTextGlyph(const sf::Font& font, unsigned size, bool bold, const sf::String& text, Glyph glyph,
                      Space space) {
    const float whitespace = font.getGlyph(U' ', size, bold).advance;
    const float lineSpacing = font.getLineSpacing(size);
    float x = 0.f, y = static_cast<float>(size);
    sf::Uint32 previous = 0;
    for (std::size_t i = 0; i < text.getSize(); ++i) {
        const sf::Uint32 c = text[i];
        if (c == U'\r') continue;
        x += font.getKerning(previous, c, size);
        previous = c;
        if (c == U' ' || c == U'\n' || c == U'\t') {
            const sf::Vector2f before(x, y);
            if (c == U' ') x += whitespace;
            if (c == U'\t') x += whitespace * 4;
            if (c == U'\n') {
                y += lineSpacing;
                x = 0.f;
            }
            space(before, sf::Vector2f(x, y));
            continue;
        }
        const sf::Glyph& g = font.getGlyph(c, size, bold);
        glyph(g, sf::Vector2f(x, y));
        x += g.advance;
    }
}

// A letter's quad for arrays of sf::Quads: corners (left, top) to (right,
// bottom), texture corners (u1, v1) to (u2, v2). The software renderer fills
// an upright quad as one rectangle, at about half the cost of the text's own
// two triangles; the pixels are the same.
inline void appendGlyphCorners(sf::VertexArray& out, float left, float top, float right, float bottom, sf::Color colour,
                               float u1, float v1, float u2, float v2) {
    out.append(sf::Vertex({left, top}, colour, {u1, v1}));
    out.append(sf::Vertex({right, top}, colour, {u2, v1}));
    out.append(sf::Vertex({right, bottom}, colour, {u2, v2}));
    out.append(sf::Vertex({left, bottom}, colour, {u1, v2}));
}
