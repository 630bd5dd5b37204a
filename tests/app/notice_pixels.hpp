#pragma once
// What a player sees of the notices: their warm text colour on the screen.

#include "app_script.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <algorithm>

namespace tavri::test {

// The warm text colour of notices, in the demo's notice zone and in the box
// drawn without one alike.
inline const sf::Color kNoticeText(245, 235, 200);

// Pixels of the notice colour in `after` that were not in `before`.
inline int newNoticePixels(const sf::Image& before, const sf::Image& after, const sf::FloatRect& r) {
    int count = 0;
    for (int y = std::max(0, static_cast<int>(r.top)); y < static_cast<int>(r.top + r.height); ++y)
        for (int x = std::max(0, static_cast<int>(r.left)); x < static_cast<int>(r.left + r.width); ++x) {
            const auto ux = static_cast<unsigned>(x), uy = static_cast<unsigned>(y);
            if (ux >= after.getSize().x || uy >= after.getSize().y) continue;
            if (near(after.getPixel(ux, uy), kNoticeText, 24) && !near(before.getPixel(ux, uy), kNoticeText, 24))
                ++count;
        }
    return count;
}

}  // namespace tavri::test
