#pragma once
// A read-only text of several lines drawn in a zone: wrapped to the zone's
// width in the zone's font, kept in the zone's text field so that its
// scroll and selection last between frames.

#include "ui/model/zone_definition.hpp"
#include "world/item_instance.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <optional>
#include <string>

struct KivaUiGameDrawContext;

// Puts the text into the zone's text field (a passing one without a key)
// and draws it wrapped; without a colour the zone's text colour is used.
void drawBoundTextArea(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                       const KivaItemInstance* item, const std::string& zoneKey, const std::string& text,
                       std::optional<sf::Color> colour);
