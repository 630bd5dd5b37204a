#pragma once
// The plain parts of window images blitted one after another, merged where
// windows overlap: each screen pixel under a stack of plain colours is blended
// once with their composite instead of once per window. Over an opaque part
// the composite is the colour the blends give; over the ground it rounds once
// where the blends round once per layer, as a window image already does with
// the layers inside it.

#include <cstdint>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/VertexArray.hpp>

// A rectangle of one colour, its channels already multiplied by its alpha;
// alpha 255 replaces what lies under it.
struct KivaUiPlainPart {
    sf::IntRect rect;
    sf::Color color;
};

// The parts of one run, bottom to top, and what they came from; the merged
// quads are kept while the run stays the same.
struct KivaUiPlainRun {
    std::vector<KivaUiPlainPart> parts;
    std::vector<std::uint64_t> key;
    std::vector<std::uint64_t> builtKey;
    bool built = false;
    sf::VertexArray translucent{sf::Quads};  // premultiplied, blended
    sf::VertexArray opaque{sf::Quads};       // replaces what lies under it
};

// `over` laid on `under`, both premultiplied.
sf::Color composePlain(sf::Color under, sf::Color over);
// Splits the stacked parts into disjoint rectangles of one composite colour
// each (none where no part lies) and appends them as quads.
void mergePlainParts(const std::vector<KivaUiPlainPart>& parts, sf::VertexArray& translucent, sf::VertexArray& opaque);
