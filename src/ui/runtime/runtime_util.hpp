#pragma once
// Small helpers shared by the runtime's sources.

#include <string>
#include <string_view>

#include <SFML/Graphics/Rect.hpp>

#include "ui/model/profile.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_presets.hpp"

// The zone's screen rectangle in a window shown at `windowRect`.
inline sf::FloatRect computeZoneRect(const KivaUiContentSizes& sizes, const sf::FloatRect& windowRect,
                                     const KivaUiZoneDefinition& zone, const KivaUiWindowDefinition& window) {
    return computeZoneRect(sizes, windowRect, zone, &window);
}

// True when the text holds a character that is not white space.
inline bool hasNonBlank(std::string_view s) {
    for (unsigned char c : s)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') return true;
    return false;
}
