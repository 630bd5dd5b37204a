#pragma once
// SFML 2.5 has no view scissor: a clip is a view whose viewport is the clip
// rectangle over the logical size and whose world rectangle is that same
// logical area. Nested clips intersect with the viewport already set.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>

namespace tavri::platform {

// Builds the clipped view for `clip` (logical pixels) on top of `current`.
// Returns false when the clip (after intersection) is empty: draw nothing.
bool makeClipView(const sf::View& current, sf::FloatRect clip, sf::Vector2u logicalSize, sf::View& out);

// Runs `draw` under the clip and restores the previous view. With a zero
// logical size the callback runs unclipped; with an empty clip it does not run.
void drawClipped(sf::RenderTarget& target, sf::FloatRect clip, sf::Vector2u logicalSize,
                 const std::function<void()>& draw);

}  // namespace tavri::platform
