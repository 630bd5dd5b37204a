#pragma once
// Attack and monster-action effects: flights, bolts, storms and gazes. Seven
// named presets drive them; an effect lives until its preset's burst ends.
// The renderers below also serve the particle editor's preview.

#include "render/particle_preset.hpp"
#include "render/particle_system.hpp"

#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sf {
class RenderTarget;
}

struct KivaPlayfieldDrawContext;
struct KivaEffectPositionContext;

enum class KivaEffectFlight : std::int32_t { projectile = 0, bolt = 1, area = 2, gaze = 3 };

struct KivaCombatEffect {
    std::string name;  // the preset's
    KivaEffectFlight flight = KivaEffectFlight::projectile;
    std::int32_t casterId = 0;
    std::int32_t targetId = 0;
    std::int32_t direction = 0;  // 0..7, gaze only
    float lateral = 0.f;         // -1, 0 or 1, gaze only
    float elapsed = 0.f;
    float flight_sec = 0.45f;
    float duration_sec = 0.55f;  // the preset's burst, once known
    bool red = false;
    bool spawned = false;
    bool startFixed = false;
    bool endFixed = false;
    sf::Vector2f start;
    sf::Vector2f end;
    KivaParticleList particles;
};

struct KivaCombatEffects {
    std::filesystem::path dataRoot;
    std::unordered_map<std::string, KivaParticlePreset> presets;
    KivaParticleEmitter emitter;
    std::vector<KivaCombatEffect> effects;  // oldest first
};

inline constexpr std::size_t kMaxCombatEffects = 48;

void initCombatEffects(KivaCombatEffects& effects, const std::filesystem::path& dataRoot);
// Reads the seven combat presets anew (after the editor saved one).
void reloadCombatEffects(KivaCombatEffects& effects);

// The flight and travel time of a combat preset; false for other names.
bool flightParamsForEffectName(std::string_view name, KivaEffectFlight& flight, float& flightSec);

// An attack event's effect; types other than 3..8 start nothing.
void startCombatEffectForAttack(KivaCombatEffects& effects, std::int32_t attackerId, std::int32_t targetId,
                                std::int32_t attackType, const KivaEffectPositionContext* context);
// A monster-action event (caster, direction, action).
void startMonsterCombatEffect(KivaCombatEffects& effects, std::int32_t casterId, std::int32_t direction,
                              std::int32_t action);

void expireCombatEffects(KivaCombatEffects& effects);
void updateCombatEffects(KivaCombatEffects& effects, float dt);
// The frame's "cbt" phase: flights, storms and gazes.
void drawCombatEffects(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaPlayfieldDrawContext& context);
// The frame's "bolt" phase: lightning from the top of the view.
void drawProjectiles(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaPlayfieldDrawContext& context);
void clearCombatEffects(KivaCombatEffects& effects);

// Where a gaze beam ends: 130 pixels along the direction, shifted sideways.
sf::Vector2f gazeEndPoint(sf::Vector2f start, std::int32_t direction, float lateral);
// The elapsed times of a flight's trail ghosts, oldest first.
std::vector<float> motionTrailTimes(const KivaParticlePreset& preset, float elapsed, float flight);

void drawFlightEffect(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaParticlePreset& preset,
                      const KivaParticleList& particles, sf::Vector2f from, sf::Vector2f to, float elapsed,
                      float flight);
void drawMotionTrail(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaParticlePreset& preset,
                     const KivaParticleList& particles, sf::Vector2f from, sf::Vector2f to, float elapsed,
                     float flight);
void drawAreaEffect(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaParticlePreset& preset,
                    const KivaParticleList& particles, sf::Vector2f centre, float elapsed);
void drawGazeEffect(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaParticlePreset& preset,
                    const KivaParticleList& particles, sf::Vector2f start, std::int32_t direction, float lateral,
                    float elapsed, float flight);
void drawLightningBolt(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaParticlePreset& preset,
                       const KivaParticleList& particles, sf::Vector2f top, sf::Vector2f end, float elapsed, bool red);
