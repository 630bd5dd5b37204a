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

// What a press on a perks zone did: 0 nothing, 2 the level is too low,
// 3 apply the pending changes, any other value something else taken.
int perksPanelHit(KivaGame& game, const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, sf::Vector2f point,
                  int playerLevel, std::string_view windowName);
// A left press on a perks zone; true when it was taken.
bool perksZonePress(KivaGame& game, const KivaUiOpenSurface& surface, const KivaUiZoneDefinition& zone,
                    sf::Vector2f point);
// What the perks panel's answer means for the press: true when taken.
bool applyPerksAnswer(KivaGame& game, int answer);
// Sends the stat, skill and perk changes the player has set aside (FP).
// False when no stats are loaded or the session is closed.
bool applyStatPoints(KivaGame& game);
void applyPendingStatChanges(KivaGame& game);
// The FP text: the 25 deltas, then the perk choices (at least one, negative
// as 0), each followed by ":".
std::string buildStatsRequest(const KivaStatAllocation& allocation);
// game:stats_apply_fp.
bool runStatsCommand(KivaGame& game, const std::string& command);
// The administrator's stat setter on a player_stats zone; true when it took the press.
bool adminSetstatPress(KivaGame& game, const KivaUiOpenSurface& surface, const KivaUiZoneDefinition& zone,
                       sf::Vector2f point);
// The runtime's press hooks of the player_stats and perks zones.
void installStatsPresses(KivaGame& game, KivaUiRuntime& runtime);
