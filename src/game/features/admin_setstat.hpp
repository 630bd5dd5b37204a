#pragma once
// Picking the stat a setstat changes from the stats zone, and the stats
// window's hit test it reads.

#include "ui/model/zone_definition.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

struct KivaGame;
struct KivaUiOpenSurface;

// What a point on the stats window hits: kind 0 nothing, 1 a row, 4 the
// apply button, others the allocation's own.
struct KivaStatsWindowHit {
    int kind = 0;
    int row = -1;
};
// The stat position and stat index of a stats window row.
struct KivaStatsRowStat {
    int position = -1;
    int index = -1;
};

KivaStatsWindowHit statsWindowHit(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, sf::Vector2f point);
KivaStatsRowStat statsRowStat(int row);

// The press hook of the stats zone: in the setstat window a row chooses the
// position and takes the player's value; elsewhere the apply button spends
// the points. False when the press is not taken.
bool selectSetstatRow(KivaGame& game, const KivaUiOpenSurface& surface, const KivaUiZoneDefinition& zone,
                      sf::Vector2f point);
