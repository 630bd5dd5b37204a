#pragma once
// The spell-cast glows: one particle burst around a caster's upper body.
// Every glow shares the "spell_cast" preset; the glows age once a frame and
// end with their burst or after three seconds of wall clock.

#include "render/particle_preset.hpp"
#include "render/particle_system.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sf {
class RenderTarget;
}

struct KivaPlayfieldDrawContext;
struct KivaEffectPositionContext;

struct KivaCastEffect {
    std::int32_t entityId = 0;
    std::uint64_t startMs = 0;  // wall clock
    float elapsed = 0.f;
    bool spawned = false;
    KivaParticleList particles;
};

struct KivaCastEffects {
    std::filesystem::path dataRoot;
    KivaParticlePreset preset = makeDefaultSpellCastPreset();
    KivaParticleEmitter emitter = [] {
        KivaParticleEmitter e;
        e.preset = makeDefaultSpellCastPreset();
        return e;
    }();
    std::vector<KivaCastEffect> glows;  // oldest first
};

inline constexpr std::size_t kMaxCastEffects = 24;
// A glow never outlives this much wall clock, whatever its preset says.
inline constexpr std::uint64_t kCastEffectMaxMs = 3000;

void initCastEffects(KivaCastEffects& effects, const std::filesystem::path& dataRoot);
// Reads "spell_cast" (or the built-in when there is none) into the record.
void loadCastEffectPreset(KivaCastEffects& effects);

// A cast event: starts or restarts the entity's glow.
void startCastEffect(KivaCastEffects& effects, std::int32_t entityId, std::uint64_t nowMs);
void expireCastEffects(KivaCastEffects& effects, std::uint64_t nowMs);
void updateCastEffects(KivaCastEffects& effects, float dt);
void drawCastEffects(KivaCastEffects& effects, sf::RenderTarget& target, const KivaEffectPositionContext& context);
// The playfield frame's "cast" phase.
void drawCastEffects(KivaCastEffects& effects, sf::RenderTarget& target, const KivaPlayfieldDrawContext& context);
void clearCastEffects(KivaCastEffects& effects);
