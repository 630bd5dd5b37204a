/*
 * Works out a status line's height and whether a zone fits one.
 */
#include "ui/runtime/status_lines.hpp"

#include "ui/model/zone_definition.hpp"

namespace {
constexpr float kMargin = 4.f;
}

float statusLineHeight(const KivaUiZoneDefinition& zone) {
    return static_cast<float>(zone.font_px ? zone.font_px : 14) + 3.f;
}

// With font_px 0 a line takes 14 + 3 = 17 pixels, so the height must reach 25.
bool statusZoneHoldsLine(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    return rect.width > 2.f * kMargin && rect.height >= statusLineHeight(zone) + 2.f * kMargin;
}
