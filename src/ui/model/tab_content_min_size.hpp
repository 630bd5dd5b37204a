#pragma once
// The smallest content size tab pages asked of a window, for the whole
// process: window placement notes it, the window minimum size reads it.

#include <SFML/System/Vector2.hpp>

#include <string>

// Sizes only grow: the larger width and the larger height are kept.
void noteTabContentMinSize(const std::string& windowName, float width, float height);
// (0, 0) for a window that has no entry.
sf::Vector2f tabContentMinSize(const std::string& windowName);
