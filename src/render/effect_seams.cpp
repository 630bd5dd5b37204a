#include "render/effect_seams.hpp"

#include "world/entity_id.hpp"
#include "world/world_snapshot.hpp"

// Minimal until the particle system is built.
bool hasMonsterEffectPreset(std::int32_t) { return false; }

bool isParticleOnlyMonster(std::int32_t effect, std::int32_t particle) {
    return effect == 3 && hasMonsterEffectPreset(particle);
}

bool entityShowsMonsterEffect(const KivaVrEntity& entity, const KivaMonsterEffects* effects) {
    if (!isMonsterId(entity.id) || entity.effect != 3) return false;
    return effects ? hasMonsterEffectPreset(entity.particle) : entity.particle > 0;
}

// Minimal until the particle system is built.
void syncMonsterEffects(KivaMonsterEffects&, const KivaWorldSnapshot*) {}

// Minimal until the particle system is built.
void drawMonsterEffect(KivaMonsterEffects&, sf::RenderTarget&, std::int32_t, std::int32_t, std::int32_t, float, float,
                       float) {}

// Minimal until the particle system is built.
bool monsterEffectLabelAnchor(const KivaMonsterEffects&, std::int32_t, std::int32_t, std::int32_t, float, float, float&,
                              float&) {
    return false;
}

