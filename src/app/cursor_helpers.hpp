#pragma once
// The mouse cursor over the window's own border.

namespace sf {
class Window;
}  // namespace sf

// Shows the sizing cursor of the window edge under the pointer; false (and
// nothing shown) when the pointer is on no resize border.
bool updateResizeCursor(sf::Window& window);
