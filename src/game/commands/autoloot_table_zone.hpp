#pragma once
// The autoloot rules zone's painter and its place in the zone-kind table.

#include "ui/model/window_definition.hpp"

#include <SFML/Graphics/Rect.hpp>

struct KivaUiGameDrawContext;
struct KivaUiRuntime;

// The rarity labels' default texts, rarity 0 to 10.
extern const char* const kAutolootRarityLabels[11];

void drawAutolootItemTableZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                               const KivaUiZoneDefinition& zone, const sf::FloatRect& rect);
void installAutolootTableZone(KivaUiRuntime& runtime);
