#pragma once
// A colour drawn with another alpha.

#include <SFML/Graphics/Color.hpp>

#include <algorithm>

#include "widgets/ui_color.hpp"

// The alpha is clamped to 0..255.
inline sf::Color withAlpha(const KivaUiColor& c, int alpha) {
    return sf::Color(c.r, c.g, c.b, static_cast<sf::Uint8>(std::clamp(alpha, 0, 255)));
}
inline sf::Color withAlpha(sf::Color c, int alpha) {
    c.a = static_cast<sf::Uint8>(std::clamp(alpha, 0, 255));
    return c;
}
