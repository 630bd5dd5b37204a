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

inline int windowTypeOf(const KivaUiWindowDefinition& w) { return static_cast<int>(w.type); }

// Window types the runtime names.
inline constexpr int kGameArea = 0;
inline constexpr int kItemViewer = 4;
inline constexpr int kGroundLoot = 5;
inline constexpr int kPlayerDepot = 6;
inline constexpr int kGuildDepot = 7;
inline constexpr int kNpcShop = 9;
inline constexpr int kRestorePlayer = 11;
inline constexpr int kPlayerTradeOwn = 22;
inline constexpr int kPlayerTradeOther = 23;
inline constexpr int kPlayerTradeList = 24;
inline constexpr int kPlayerTradeBuy = 25;

// True when the text holds a character that is not white space.
inline bool hasNonBlank(std::string_view s) {
    for (unsigned char c : s)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') return true;
    return false;
}
