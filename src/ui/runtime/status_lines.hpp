#pragma once
// How status lines sit in a notice zone: one line every font size + 3
// pixels inside a 4-pixel margin.

#include <SFML/Graphics/Rect.hpp>

struct KivaUiZoneDefinition;

float statusLineHeight(const KivaUiZoneDefinition& zone);
// Whether the rectangle holds at least one line; a smaller zone shows none.
bool statusZoneHoldsLine(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect);
