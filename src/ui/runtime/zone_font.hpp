#pragma once
// A zone's own font: the font its definition names, "default" when it names none.

#include <SFML/Graphics/Font.hpp>

struct KivaUiFontSet;
struct KivaUiZoneDefinition;

// Points into the zone's definition; "default" when its font id is empty.
const char* zoneFontName(const KivaUiZoneDefinition& zone);
// Null without a font set.
const sf::Font* zoneFont(const KivaUiFontSet* fonts, const KivaUiZoneDefinition& zone);
// The zone's font size in pixels; the caller's fallback when it sets none.
unsigned zoneFontPx(const KivaUiZoneDefinition& zone, unsigned fallback);
