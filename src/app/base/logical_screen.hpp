#pragma once
// The logical screen: layout and drawing work in logical pixels of a design
// screen; sizes are asked here, never from the target itself.

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>

sf::Vector2u logicalTargetSize(const sf::RenderTarget& target);
void snapTextToDevicePixels(sf::Text& text, const sf::RenderTarget& target);
