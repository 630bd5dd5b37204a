#pragma once
// Hears every text the interface draws with a font: its string and the
// logical rectangle its glyphs cover. Layout checks set it; none by default.

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <string_view>

namespace sf {
class Text;
}

using KivaDrawnTextObserver = std::function<void(std::string_view text, const sf::FloatRect& bounds)>;
void setDrawnTextObserver(KivaDrawnTextObserver observer);
// Tells the observer, if any, of a text about to be drawn at its position.
void noteDrawnText(std::string_view text, const sf::Text& drawn);
// The same for a text drawn glyph by glyph from `position` (a text's origin).
void noteDrawnText(std::string_view text, const sf::Font& font, unsigned size, sf::Vector2f position);
