#pragma once
// A left press on a spell panel settings zone, handed to the spell HUD.

#include "ui/model/zone_definition.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

struct KivaGame;

// True when the spell HUD took the press.
bool spellPanelSettingsPress(KivaGame& game, sf::Vector2f point, const KivaUiZoneDefinition& zone,
                             const sf::FloatRect& zoneRect);
