#pragma once
// Where the pointer is for an input event, in logical coordinates.

#include <SFML/System/Vector2.hpp>

namespace sf {
class Window;
}  // namespace sf
struct KivaInputEvent;

// The event's own point when it carries one (a mouse move, press, release or
// wheel step), else the pointer's logical place in the window (on the desktop
// without one).
sf::Vector2f eventPointerPosition(const KivaInputEvent& event, const sf::Window* window);
