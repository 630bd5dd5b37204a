#pragma once
// Permanent particle effects on monsters: an aura over the figure (effect 2)
// or a creature made of particles alone (effect 3). Each monster of the
// snapshot with such an effect plays the preset "mob_<particle>" from the
// preset folder; one running effect per monster.

#include "render/particle_preset.hpp"
#include "render/particle_system.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sf {
class RenderTarget;
}

struct KivaVrEntity;
struct KivaWorldSnapshot;

struct KivaMonsterEffect {
    std::int32_t entityId = 0;
    std::int32_t particle = 0;
    std::int32_t effect = 0;
    std::string presetName;
    float elapsed = 0.f;
    bool spawned = false;
    KivaEmissionCredit credit;
    KivaParticleList particles;
};

struct KivaMonsterEffects {
    std::filesystem::path dataRoot;
    std::unordered_map<std::string, KivaParticlePreset> cache;
    KivaParticleEmitter emitter;
    std::vector<KivaMonsterEffect> effects;  // in order of appearance
};

void initMonsterEffects(KivaMonsterEffects& effects, const std::filesystem::path& dataRoot);
std::string mobPresetName(std::int32_t particle);
bool isMobPresetName(std::string_view name);
// The cached preset; never loads.
const KivaParticlePreset* monsterEffectPreset(const KivaMonsterEffects& effects, std::int32_t particle);
bool hasMonsterEffectPreset(const KivaMonsterEffects& effects, std::int32_t particle);
// Effect 3 with a preset: the particles replace the figure.
bool isParticleOnlyMonster(const KivaMonsterEffects& effects, std::int32_t effect, std::int32_t particle);
// Without the effects record, any positive particle number counts.
bool entityShowsMonsterEffect(const KivaVrEntity& entity, const KivaMonsterEffects* effects);

// Follows the monsters of the snapshot: adds, restarts and drops effects.
void syncMonsterEffects(KivaMonsterEffects& effects, const KivaWorldSnapshot* snapshot);
void updateMonsterEffects(KivaMonsterEffects& effects, float dt);
void drawMonsterEffect(KivaMonsterEffects& effects, sf::RenderTarget& target, std::int32_t id, std::int32_t effect,
                       std::int32_t particle, float tileX, float tileY, int sitting);
// False, or true with the point above which the monster's name goes.
bool monsterEffectLabelAnchor(const KivaMonsterEffects& effects, std::int32_t id, std::int32_t effect,
                              std::int32_t particle, float tileX, float tileY, float& x, float& y);
// Forgets the presets too, so an edited one shows on the next sight.
void clearMonsterEffects(KivaMonsterEffects& effects);
