#pragma once
// Text helpers shared by the zone renderer and the game's zone drawers: the
// value text style with the item's rarity colour, the look and place of the
// field that edits an entity value, word wrapping to a pixel width, the
// vertical place of a text line, and the shown name of a bindable key.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/model/zone_definition.hpp"
#include "widgets/styled_text.hpp"
#include "world/item_instance.hpp"

KivaTextStyle zoneTextStyleWithRarity(const KivaUiZoneDefinition& zone, const KivaItemInstance* item);
sf::Color textStyleColor(const KivaTextStyle& style);

// The edit field of an entity_value zone.
std::string zoneFontId(const KivaUiZoneDefinition& zone);
unsigned zoneFontSize(const KivaUiZoneDefinition& zone);
sf::Color zoneTextColor(const KivaUiZoneDefinition& zone);
sf::FloatRect zoneTextRect(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const sf::Font* font,
                           std::string_view text);

float entityValueLineTop(const sf::FloatRect& rect, const KivaUiZoneDefinition& zone, float lineHeight, float pad);

// Lines are cut only between whole characters, so wrapped Cyrillic never
// splits a two-byte letter.
void wrapTextToWidth(const sf::Font* font, unsigned characterSize, std::string_view text, float maxWidth,
                     std::vector<std::string>& lines);
void wrapTextParagraphs(const sf::Font* font, unsigned characterSize, std::string_view text, float maxWidth,
                        std::vector<std::string>& lines);

std::optional<std::string> entityKeyDisplayName(std::string_view key);
