#pragma once
// Row hit tests of the list zones whose rows have one height: name lists,
// the rarity choice, lists of spaced rows and the autoloot item table. Each
// answers -1 for a point outside the zone rectangle.

#include "ui/model/zone_definition.hpp"

#include <SFML/Graphics/Rect.hpp>

// `list_row_height` when above 0, else the font size (14 for 0) + 4.
float listRowHeight(const KivaUiZoneDefinition& zone);
int stringListRowAt(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y, float offset,
                    int rowCount);
// The rarity 0..10 of the row under the point, or -1.
int rarityLootRowAt(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y, float offset);
// Rows `rowHeight` high and `rowGap` apart; the bar strip is kept whenever
// the list overflows.
int spacedListRowAt(const KivaUiZoneDefinition& zone, float rowHeight, float rowGap, const sf::FloatRect& rect, float x,
                    float y, float offset, int rowCount);
int autolootTableRowAt(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y, float offset,
                       int rowCount, bool hasHeader);
