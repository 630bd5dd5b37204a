#include "app/base/logical_screen.hpp"

// Minimal until the application shell is built: no target is registered, so
// every target's logical size is its own size and texts are left as they are.
sf::Vector2u logicalTargetSize(const sf::RenderTarget& target) { return target.getSize(); }

void snapTextToDevicePixels(sf::Text& text, const sf::RenderTarget& target) {
    (void)text;
    (void)target;
}
