#pragma once
// Picking the stat a setstat changes from the stats zone of the
// administrator's set-stat window.

struct KivaFeatureContext;
struct KivaPlayerStats;
struct KivaStatsWindowHit;

// A row press (select, minus or plus) sets the position and takes the
// player's value of that stat; false for other presses.
bool chooseSetstatStat(KivaFeatureContext& c, const KivaStatsWindowHit& hit, const KivaPlayerStats& stats);
