#pragma once
// A graphic zone bound to a race shows the character's standing figure,
// fitted into the zone inset by 4 pixels; the race's name where no figure
// can be drawn.

#include "render/figure_frames.hpp"
#include "ui/model/zone_definition.hpp"

#include <SFML/Graphics/Rect.hpp>

struct KivaUiGameDrawContext;

// Both tables are built on first use, once for the whole run.
const KivaPlayerFrameTable& playerPreviewFrames();
const KivaMonsterFrameTable& monsterPreviewFrames();

void drawCharacterPreviewText(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, int race, unsigned size,
                              const char* fontId);
// Direction from the zone's figure direction; sex 1 for the female figures.
void drawCharacterPreviewZone(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, int race, int sex,
                              const KivaUiZoneDefinition& zone);
