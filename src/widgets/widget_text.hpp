#pragma once
// One run of widget text: through an SFML font or the draw-text callback.

#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <string_view>

// With a font: an sf::Text at (x, y), snapped to device pixels; else the
// callback with no font name; with neither nothing. Empty runs draw nothing.
void drawTextRun(sf::RenderTarget& target, const sf::Font* font, const KivaDrawTextFn& drawText, std::string_view text,
                 float x, float y, unsigned size, sf::Color color);
// The callback when given (default font), else the font.
void drawCallbackText(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font,
                      std::string_view text, float x, float y, unsigned size, sf::Color color);
