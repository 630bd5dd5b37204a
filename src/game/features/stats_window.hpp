#pragma once
// The stats window of a player_stats zone: the 7 stats and 14 skills with
// their values, pending points, bonuses and skill progress, and what a
// press on it means.

#include "game/features/stat_allocation.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct KivaPlayerStats;
struct KivaUiFontSet;
struct KivaUiGameDrawContext;
struct KivaUiZoneDefinition;

// Row label key and default text, in row order.
struct KivaStatsRow {
    const char* key;
    const char* label;
};
const std::array<KivaStatsRow, kStatsRowCount>& statsRows();

// The set-stat position and the stats value position of a row; -1 outside.
int setstatPosOfStatsRow(int row);
int wirePosOfStatsRow(int row);

// " (+5)", " (-3)", or empty for 0.
std::string formatStatBonus(std::int32_t bonus);
// The points a skill at its shown level needs for the next one.
std::int32_t skillPointsNeeded(const KivaPlayerStats& stats, int row, std::int32_t level);

struct KivaStatsWindowHit {
    KivaStatsClick kind = KivaStatsClick::none;
    int row = -1;
};
KivaStatsWindowHit statsWindowHit(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y,
                                  const KivaPlayerStats& stats, const KivaStatAllocation& allocation,
                                  const KivaUiFontSet* fonts);

// What a player_stats zone shows: why it has no stats, or every row's
// value, bonus, skill progress and pending point, the selected row and the
// rows' names in the interface language.
std::uint64_t statsWindowDigest(const KivaUiGameDrawContext& ctx, const KivaStatAllocation& allocation);

void drawStatsWindow(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                     const KivaPlayerStats& stats, const KivaStatAllocation& allocation,
                     std::optional<sf::Vector2f> pointer);
