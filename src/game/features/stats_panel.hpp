#pragma once
// The stats window's presses: the perks panel, the pending changes and the
// administrator's stat setter.

#include "ui/model/window_definition.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>
#include <string_view>

struct KivaGame;
struct KivaStatAllocation;
struct KivaUiOpenSurface;
struct KivaUiRuntime;
struct KivaUiZonePress;

// What the perks panel's answer means for the press: true when taken.
bool applyPerksAnswer(KivaGame& game, int answer);
// Sends the stat, skill and perk changes the player has set aside (FP).
// False when no stats are loaded or the session is closed.
bool applyStatPoints(KivaGame& game);
void applyPendingStatChanges(KivaGame& game);
// game:stats_apply_fp.
bool runStatsCommand(KivaGame& game, const std::string& command);
// A left press on a player_stats zone: in the set-stat window it picks the
// stat; elsewhere it spends or returns a point, selects a row or applies.
bool selectSetstatRow(KivaGame& game, const KivaUiZonePress& press);
// The runtime's press hook of the player_stats zones.
void installStatsPresses(KivaGame& game, KivaUiRuntime& runtime);
