/*
 * Keeps a short list of particle glows, at most one per entity, that share one preset and one
 * emitter. startCastEffect adds or restarts a glow, updateCastEffects spawns its burst and ages
 * it, drawCastEffects draws it at the entity's present position, and expireCastEffects removes it.
 * initCastEffects has to come first, as it sets the folder the preset is read from.
 */
#include "render/cast_effects.hpp"

#include "render/effect_anchors.hpp"
#include "render/playfield_frame.hpp"

#include <algorithm>

void initCastEffects(KivaCastEffects& effects, const std::filesystem::path& dataRoot) {
    effects.dataRoot = dataRoot;
    ensureDefaultSpellCastPresets(dataRoot);
    setEmitterDataRoot(effects.emitter, dataRoot);
    loadCastEffectPreset(effects);
}

void loadCastEffectPreset(KivaCastEffects& effects) {
    std::optional<KivaParticlePreset> found = loadParticlePresetByName(effects.dataRoot, "spell_cast");
    effects.preset = found ? std::move(*found) : makeDefaultSpellCastPreset();
    // The emitter holds its own copy of the preset, so both have to be replaced together.
    setEmitterPreset(effects.emitter, effects.preset);
}

void startCastEffect(KivaCastEffects& effects, std::int32_t entityId, std::uint64_t nowMs) {
    if (entityId < 1) return;
    for (KivaCastEffect& glow : effects.glows) {
        // A restarted glow keeps its place in the list, so a full list drops glows by when they
        // were added.
        if (glow.entityId != entityId) continue;
        glow.startMs = nowMs;
        glow.elapsed = 0.f;
        glow.spawned = false;
        glow.particles.clear();
        return;
    }
    if (effects.glows.size() >= kMaxCastEffects) effects.glows.erase(effects.glows.begin());
    effects.glows.push_back(KivaCastEffect{entityId, nowMs, 0.f, false, {}});
}

void expireCastEffects(KivaCastEffects& effects, std::uint64_t nowMs) {
    // Read from the shared preset, so a reload also changes the lifetime of running glows.
    const float duration = effects.preset.burst_duration_sec;
    std::erase_if(effects.glows, [&](const KivaCastEffect& glow) {
        if (glow.elapsed >= duration) return true;
        // The first comparison keeps the unsigned difference from wrapping when the clock reads
        // earlier than the start.
        return nowMs > glow.startMs && nowMs - glow.startMs > kCastEffectMaxMs;
    });
}

void updateCastEffects(KivaCastEffects& effects, float dt) {
    // Written this way round so that a NaN is turned away as well as zero and negative steps.
    if (!(dt > 0.f)) return;
    for (KivaCastEffect& glow : effects.glows) {
        // The burst waits for the first update; until then the glow is not drawn.
        if (!glow.spawned) {
            spawnParticleBurst(effects.emitter, glow.particles);
            glow.spawned = true;
        }
        glow.elapsed += dt;
        updateParticles(effects.emitter, glow.particles, dt, nullptr);
    }
}

void drawCastEffects(KivaCastEffects& effects, sf::RenderTarget& target, const KivaEffectPositionContext& context) {
    for (const KivaCastEffect& glow : effects.glows) {
        if (!glow.spawned || glow.entityId < 1) continue;
        // A caster out of view keeps ageing but is not drawn.
        const std::optional<KivaEffectEntityPosition> at = findEffectEntityPosition(glow.entityId, context);
        if (!at) continue;
        drawParticles(effects.emitter, target, glow.particles, glow.elapsed,
                      castEffectAnchor(at->x, at->y, at->sitting), kParticlesAll);
    }
}

void drawCastEffects(KivaCastEffects& effects, sf::RenderTarget& target, const KivaPlayfieldDrawContext& c) {
    const KivaEffectPositionContext context = effectPositionContext(c);
    effects.emitter.frameTiming = c.frameTiming;
    drawCastEffects(effects, target, context);
    // The frame's timing record is only lent to the emitter, so no pointer to it stays behind
    // after the draw.
    effects.emitter.frameTiming = nullptr;
}

void clearCastEffects(KivaCastEffects& effects) { effects.glows.clear(); }
