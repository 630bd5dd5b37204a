#include "widgets/widget_clip.hpp"

#include "app/base/logical_screen.hpp"
#include "platform/clip_view.hpp"

void drawWidgetClipped(sf::RenderTarget& target, sf::FloatRect clip, const std::function<void()>& draw) {
    tavri::platform::drawClipped(target, clip, logicalTargetSize(target), draw);
}
