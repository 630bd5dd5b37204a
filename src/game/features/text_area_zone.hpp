#pragma once
// Text area zones: the multi-line read-only texts of kind text_area (the
// team's members, the admin's full commands with their length counter, an
// item field, any bound value or the zone's label) and of kind
// text_area_item_param (an item's parameter text). The text lives in the
// zone's text field, so its scroll and selection last between frames.

#include "ui/model/profile.hpp"
#include "world/item_instance.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <optional>
#include <string>

struct KivaUiGameDrawContext;
struct KivaUiRuntime;

// The longest full ban or silence command, in characters.
inline constexpr std::size_t kFullCommandLimit = 180;

void drawTextAreaZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance* item,
                      const std::string& zoneKey);
void drawItemParamZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance* item,
                       const std::string& zoneKey);
// One line per member, the leader's with the prefix, while the player is in
// a team; else the team panel's text.
void drawTeamMembersText(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                         const KivaItemInstance* item, const std::string& zoneKey);
// The draw and digest entries of both kinds.
void installTextAreaZones(KivaUiRuntime& runtime);
