#pragma once
// The eye toggle beside the title screen's password field: a dot while the
// password shows, struck through by a 45-degree bar while it is hidden.

#include <SFML/Graphics/Rect.hpp>

namespace sf {
class RenderTarget;
}

void drawShowPasswordToggle(sf::RenderTarget& target, const sf::FloatRect& rect, bool shown);
