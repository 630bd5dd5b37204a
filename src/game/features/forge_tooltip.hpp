#pragma once
// The names of the forge's filter buttons, shown over its recipe list.

#include <SFML/Graphics/Rect.hpp>

struct KivaForgeState;
struct KivaUiGameFrameInputs;

// The forge filter under a point of the recipe list, or -1.
int forgeFilterIndexAt(const sf::FloatRect& list, float x, float y);
// Gives the frame the filter tooltip of the open forge.
void fillForgeTooltip(const KivaForgeState& forge, KivaUiGameFrameInputs& in);
