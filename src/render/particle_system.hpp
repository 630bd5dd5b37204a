#pragma once
// The particle system: spawns a preset's particles as a burst or a steady
// stream, ages them and draws them around an origin in world pixels. One
// emitter serves a whole effect system; the particles live in the effect
// records, and the caller hands the emitter each effect's preset first.

#include "render/particle_preset.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace sf {
class RenderTarget;
}

struct KivaFrameTiming;

struct KivaParticle {
    float angle = 0.f;
    float radius = 0.f;
    float grow_sec = 0.8f;
    float delay_sec = 0.f;
    float fade_out_sec = 0.55f;
    float size_at_birth = 0.12f;
    float size_at_peak = 1.f;
    float age = 0.f;
    std::uint8_t color_r = 220, color_g = 235, color_b = 255;
    bool warm = false;
    bool core = false;

    bool operator==(const KivaParticle&) const = default;
};

using KivaParticleList = std::vector<KivaParticle>;

struct KivaParticleEmitter {
    std::filesystem::path dataRoot;
    KivaParticlePreset preset;
    std::unique_ptr<sf::Texture> atlas;  // made on the first draw, so logic alone needs no display
    bool atlasTried = false;
    bool atlasFailed = false;
    // The frame counters the drawer reports to; none outside a timed frame.
    KivaFrameTiming* frameTiming = nullptr;
};

// What a continuous effect still owes: particles due but not yet emitted.
struct KivaEmissionCredit {
    float credit = 0.f;
    bool prewarmed = false;
};

enum KivaParticleDrawMode : int { kParticlesAll = 0, kParticlesOuter = 1, kParticlesCore = 2 };

void setEmitterDataRoot(KivaParticleEmitter& emitter, const std::filesystem::path& root);
void setEmitterPreset(KivaParticleEmitter& emitter, const KivaParticlePreset& preset);

void spawnParticleBurst(const KivaParticlePreset& preset, KivaParticleList& particles);
void spawnParticleBurst(KivaParticleEmitter& emitter, KivaParticleList& particles);
void prewarmParticles(const KivaParticlePreset& preset, KivaParticleList& particles, KivaEmissionCredit& credit);
// Ages the particles; a continuous preset with a credit also drops expired
// particles and emits what is due.
void updateParticles(KivaParticleEmitter& emitter, KivaParticleList& particles, float dt, KivaEmissionCredit* credit);
// Elapsed is the time since the effect started (the fades of a burst).
void drawParticles(KivaParticleEmitter& emitter, sf::RenderTarget& target, const KivaParticleList& particles,
                   float elapsed, sf::Vector2f origin, int mode);
