#pragma once
// Axis-aligned rectangles: a fill, with or without a one-pixel outline drawn
// outside the rectangle.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

// The outline only when it is not fully transparent (a plain fill with
// sf::Color::Transparent).
void drawRect(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color fill, sf::Color outline);
// A negative thickness draws the outline inside the rectangle.
void drawOutlinedRect(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color fill, sf::Color outline,
                      float thickness = 1.f);
