#pragma once
// SFML 2.5 fonts are always smoothed; there is no switch to turn it off.

namespace sf {
class Font;
}

inline void setFontSmooth(sf::Font&, bool) {}
