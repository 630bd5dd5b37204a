/*
 * Runs a draw callback inside a clip scope that lasts until it returns, and skips it when the
 * scope reports nothing visible.
 */
#include "widgets/widget_clip.hpp"

#include "base/logical_screen.hpp"
#include "platform/clip.hpp"

void drawWidgetClipped(sf::RenderTarget& target, sf::FloatRect clip, const std::function<void()>& draw) {
    if (!draw) return;
    const sf::Vector2u logical = logicalTargetSize(target);
    // Without a logical size the callback draws unclipped.
    if (logical.x == 0 || logical.y == 0) {
        draw();
        return;
    }
    KivaClipScope scope(target, clip, logical);
    if (scope.visible()) draw();
}
