#pragma once
// Clipping for SFML 2.5, which has no view scissor: while a KivaClipScope
// lives, the target draws through a view whose viewport is the clip
// rectangle divided by the logical target size and whose world rectangle is
// that same logical area, so only the inside of the rectangle is touched.
// Nested scopes intersect with the enclosing one; an empty rectangle means
// draw nothing (visible() is false). Main thread only.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf {
class RenderTarget;
}

// The clip view for a logical rectangle; false when the rectangle (after
// clamping to the logical area) is empty.
bool makeClipView(const sf::FloatRect& clip, sf::Vector2u logicalSize, sf::View& view);

class KivaClipScope {
public:
    KivaClipScope(sf::RenderTarget& target, const sf::FloatRect& clip, sf::Vector2u logicalSize);
    ~KivaClipScope();
    KivaClipScope(const KivaClipScope&) = delete;
    KivaClipScope& operator=(const KivaClipScope&) = delete;
    bool visible() const { return visible_; }
    const sf::FloatRect& rect() const { return rect_; }

private:
    sf::RenderTarget& target_;
    sf::View previous_;
    sf::FloatRect rect_;
    bool visible_ = false;
    KivaClipScope* outer_ = nullptr;
};
