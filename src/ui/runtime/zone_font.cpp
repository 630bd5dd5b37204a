/*
 * Turns a zone's font settings into usable values: an empty font id gives way to the default name,
 * and a size of zero or below to the caller's fallback.
 */
#include "ui/runtime/zone_font.hpp"

#include "ui/model/zone_definition.hpp"
#include "widgets/fonts.hpp"

const char* zoneFontName(const KivaUiZoneDefinition& zone) {
    return zone.font_id.empty() ? "default" : zone.font_id.c_str();
}

const sf::Font* zoneFont(const KivaUiFontSet* fonts, const KivaUiZoneDefinition& zone) {
    return fonts ? fontByNameStr(*fonts, zoneFontName(zone)) : nullptr;
}

unsigned zoneFontPx(const KivaUiZoneDefinition& zone, unsigned fallback) {
    return zone.font_px > 0 ? static_cast<unsigned>(zone.font_px) : fallback;
}
