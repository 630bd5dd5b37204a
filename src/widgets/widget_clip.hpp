#pragma once
// Clipped drawing for widgets: the clip rectangle is in logical pixels of the
// target (the application's logical screen).

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <functional>

void drawWidgetClipped(sf::RenderTarget& target, sf::FloatRect clip, const std::function<void()>& draw);
