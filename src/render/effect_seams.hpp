#pragma once
// What the playfield frame asks of the effect managers: particles, overhead
// bubbles, floating texts and the free-points reminder. The managers are
// null until their systems exist, so the frame skips these steps.

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf

struct KivaPlayfieldDrawContext;
struct KivaWorldSnapshot;
struct KivaOverheadBubbles;
struct KivaFloatingTextLayer;
struct KivaCastEffects;
struct KivaCombatEffects;
struct KivaMonsterEffects;
struct KivaPlayerStats;
struct KivaLocalWalkState;

void syncMonsterEffects(KivaMonsterEffects& effects, const KivaWorldSnapshot* world);
void drawCastEffects(KivaCastEffects& effects, sf::RenderTarget& target, const KivaPlayfieldDrawContext& context);
void drawCombatEffects(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaPlayfieldDrawContext& context);
void drawProjectiles(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaPlayfieldDrawContext& context);
void drawGroundMarks(KivaFloatingTextLayer& layer, sf::RenderTarget& target, int firstCol, int firstRow, int endCol,
                     int endRow);
void drawCentreMessage(KivaFloatingTextLayer& layer, sf::RenderTarget& target, const sf::Font& font, float centreX,
                       float centreY, double now);
void drawFreePointsReminder(sf::RenderTarget& target, const sf::Font& font, const KivaPlayerStats& stats,
                            const KivaLocalWalkState& walk, float centreX, float centreY);
void drawEntityBubbles(KivaOverheadBubbles& bubbles, sf::RenderTarget& target, const sf::Font& font, int entityId,
                       float x, float top, float secondTop);
