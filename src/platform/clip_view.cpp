/*
 * Runs drawing code under a temporary view limited to a clip rectangle. drawClipped keeps the
 * target's view, has makeClipView build the narrowed one and sets the kept view again after the
 * callback. Nesting needs no shared state: the enclosing clip is read back from the current view's
 * viewport.
 */
#include "platform/clip_view.hpp"

#include <algorithm>
#include <cmath>

namespace tavri::platform {

bool makeClipView(const sf::View& current, sf::FloatRect clip, sf::Vector2u logicalSize, sf::View& out) {
    const float W = static_cast<float>(logicalSize.x);
    const float H = static_cast<float>(logicalSize.y);
    if (W <= 0.f || H <= 0.f) return false;
    // Whole pixels, as a scissor is.
    float x0 = std::floor(clip.left), y0 = std::floor(clip.top);
    // Edges round outward: a clip from 10.4 with width 5.2 ends at 15.6 and covers 10 to 16.
    float x1 = std::ceil(clip.left + std::max(clip.width, 0.f));
    float y1 = std::ceil(clip.top + std::max(clip.height, 0.f));
    sf::FloatRect vp = current.getViewport();
    // The enclosing viewport in logical pixels: a left of 0.25 on a width of 800 is 200.
    float vx0 = vp.left * W, vy0 = vp.top * H, vx1 = (vp.left + vp.width) * W, vy1 = (vp.top + vp.height) * H;
    x0 = std::max(x0, vx0);
    y0 = std::max(y0, vy0);
    x1 = std::min(x1, vx1);
    y1 = std::min(y1, vy1);
    // Less than half a pixel counts as empty, so slivers left by rounding the viewport's fractions
    // are not drawn.
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return false;
    out = current;
    out.reset(sf::FloatRect(x0, y0, x1 - x0, y1 - y0));
    out.setViewport(sf::FloatRect(x0 / W, y0 / H, (x1 - x0) / W, (y1 - y0) / H));
    return true;
}

void drawClipped(sf::RenderTarget& target, sf::FloatRect clip, sf::Vector2u logicalSize,
                 const std::function<void()>& draw) {
    if (!draw) return;
    if (logicalSize.x == 0 || logicalSize.y == 0) {
        draw();
        return;
    }
    const sf::View kept = target.getView();
    sf::View clipped;
    if (!makeClipView(kept, clip, logicalSize, clipped)) return;
    target.setView(clipped);
    draw();
    target.setView(kept);
}

}  // namespace tavri::platform
