#pragma once
// What the playfield frame and the entity pass ask of the effect managers
// (particles, monster effects, overhead bubbles, floating texts, figure
// marks). The managers are null
// until their systems exist, so the frame skips these steps.

// The drawers already built, for the frame and the entity pass.
#include "render/cast_effects.hpp"
#include "render/combat_effects.hpp"
#include "render/figure_marks.hpp"
#include "render/floating_texts.hpp"
#include "render/overhead_bubbles.hpp"

#include <SFML/Graphics/Color.hpp>

#include <cstdint>

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf

struct KivaPlayfieldDrawContext;
struct KivaWorldSnapshot;
struct KivaCastEffects;
struct KivaCombatEffects;
struct KivaMonsterEffects;

struct KivaTextureStore;
struct KivaVrEntity;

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

