#pragma once
// What the entity pass asks of the monster effects, the floating texts and
// the light level: the monster's particle body and its label point, the
// damage numbers and figure marks hung on a figure, and the night tint of
// figure sprites.

#include <SFML/Graphics/Color.hpp>

#include <cstdint>

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf

struct KivaMonsterEffects;
struct KivaFloatingTextLayer;
struct KivaTextureStore;
struct KivaVrEntity;
struct KivaWorldSnapshot;

bool hasMonsterEffectPreset(std::int32_t particle);
// Effect 3 with a preset: the particles replace the figure.
bool isParticleOnlyMonster(std::int32_t effect, std::int32_t particle);
bool entityShowsMonsterEffect(const KivaVrEntity& entity, const KivaMonsterEffects* effects);
void syncMonsterEffects(KivaMonsterEffects& effects, const KivaWorldSnapshot* snapshot);
void drawMonsterEffect(KivaMonsterEffects& effects, sf::RenderTarget& target, std::int32_t id, std::int32_t effect,
                       std::int32_t particle, float tileX, float tileY, float sitting);
// False, or true with the point above which the monster's name goes.
bool monsterEffectLabelAnchor(const KivaMonsterEffects& effects, std::int32_t id, std::int32_t effect,
                              std::int32_t particle, float tileX, float tileY, float& x, float& y);

void drawDamageNumbers(KivaFloatingTextLayer& layer, sf::RenderTarget& target, const sf::Font& font, std::int32_t id,
                       float x, float y);
void drawFigureMarks(KivaFloatingTextLayer& layer, sf::RenderTarget& target, KivaTextureStore& textures,
                     std::int32_t id, float x, float y, std::int32_t paralysis);

// A figure's colour under the night tint (alpha kept).
sf::Color tintFigureColor(sf::Color colour);
