#pragma once
// SFML 2.5 fonts are always smoothed; there is no switch to turn it off.

namespace sf {
class Font;
}

namespace tavri::platform {

inline void setFontSmooth(sf::Font&, bool) {}

}  // namespace tavri::platform
