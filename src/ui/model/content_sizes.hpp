#pragma once
// Sizes the running interface measures and window and zone geometry read
// back: the smallest content size tab pages asked of each window (placement
// notes it, the window minimum size reads it) and the fitted size of every
// auto-action HUD zone this frame. The runtime owns one.

#include <SFML/System/Vector2.hpp>

#include <string>
#include <unordered_map>
#include <vector>

struct KivaUiZoneDefinition;

struct KivaUiHudContentSize {
    const KivaUiZoneDefinition* zone = nullptr;
    float width = 0;
    float height = 0;
};

struct KivaUiContentSizes {
    std::unordered_map<std::string, sf::Vector2f> tabContentMin;
    std::vector<KivaUiHudContentSize> hud;
};

// Sizes only grow: the larger width and the larger height are kept.
void noteTabContentMinSize(KivaUiContentSizes& sizes, const std::string& windowName, float width, float height);
// (0, 0) for a window that has no entry.
sf::Vector2f tabContentMinSize(const KivaUiContentSizes& sizes, const std::string& windowName);
// Replaces the HUD sizes of the last frame.
void publishHudContentSizes(KivaUiContentSizes& sizes, std::vector<KivaUiHudContentSize> hud);
// The fitted size of a HUD zone, or null when it has none this frame.
const KivaUiHudContentSize* hudContentSize(const KivaUiContentSizes& sizes, const KivaUiZoneDefinition& zone);
