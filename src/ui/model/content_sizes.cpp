/*
 * Remembers the largest tab content size per window name and looks up the current HUD sizes by
 * zone.
 */
#include "ui/model/content_sizes.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A size that is not a number would poison every later merge.
float sane(float v) { return std::isfinite(v) ? v : 0.f; }

}  // namespace

void noteTabContentMinSize(KivaUiContentSizes& sizes, const std::string& windowName, float width, float height) {
    // An existing entry is not overwritten; each axis then grows on its own. Sizes 300 by 200 and
    // 250 by 260 leave 300 by 260.
    auto [it, fresh] = sizes.tabContentMin.try_emplace(windowName, sf::Vector2f{sane(width), sane(height)});
    if (!fresh) {
        it->second.x = std::max(it->second.x, sane(width));
        it->second.y = std::max(it->second.y, sane(height));
    }
}

sf::Vector2f tabContentMinSize(const KivaUiContentSizes& sizes, const std::string& windowName) {
    auto it = sizes.tabContentMin.find(windowName);
    return it == sizes.tabContentMin.end() ? sf::Vector2f{0.f, 0.f} : it->second;
}

void publishHudContentSizes(KivaUiContentSizes& sizes, std::vector<KivaUiHudContentSize> hud) {
    sizes.hud = std::move(hud);
}

// Matches by address, so a copy of a zone finds nothing.
const KivaUiHudContentSize* hudContentSize(const KivaUiContentSizes& sizes, const KivaUiZoneDefinition& zone) {
    for (const auto& entry : sizes.hud)
        if (entry.zone == &zone) return &entry;
    return nullptr;
}
