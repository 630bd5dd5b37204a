#pragma once
// The zones of the friends list, the dialogue answers, the forge and the
// autoloot rules: their painters, filled into the zone-kind table.

#include "ui/model/window_definition.hpp"

#include <SFML/Graphics/Rect.hpp>

struct KivaGame;
struct KivaUiGameDrawContext;
struct KivaUiRuntime;

void drawFriendsListZone(const KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                         const KivaUiZoneDefinition& zone, const sf::FloatRect& rect);
void drawNpcTalkAnswersZone(const KivaGame& game, const KivaUiGameDrawContext& ctx,
                            const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                            const sf::FloatRect& rect);
void drawForgeRecipeListZone(KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                             const KivaUiZoneDefinition& zone, const sf::FloatRect& rect);
void drawForgeMaterialsZone(KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                            const KivaUiZoneDefinition& zone, const sf::FloatRect& rect);
// Fills the draw entries of those kinds and the add-friend name's owner.
void installFeatureZones(KivaGame& game, KivaUiRuntime& runtime);
