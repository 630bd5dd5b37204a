/*
 * Keeps one running particle effect for each snapshot monster that has effect 2 or 3 and a
 * loadable preset, and draws it at the monster's tile. In a frame, syncMonsterEffects comes first
 * and matches the list to the snapshot, loading presets into the cache; updateMonsterEffects then
 * spawns and ages the particles, and drawMonsterEffect shows them. initMonsterEffects must have
 * set the data folder before that. The effects share a single emitter, so update and draw each
 * hand it the right preset before using it. The label anchor reads the same particles to place a
 * name above them.
 */
#include "render/monster_effects.hpp"

#include "render/effect_anchors.hpp"
#include "render/particle_builtins.hpp"
#include "world/entity_id.hpp"
#include "world/world_snapshot.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Quadratic ease-out, quick at first and flat at the end: 0.5 gives (2 - 0.5) * 0.5 = 0.75. Input
// is clamped, so the result also stays within 0 to 1.
float ease(float x) {
    x = std::clamp(x, 0.f, 1.f);
    return (2.f - x) * x;
}

bool playsMonsterEffect(const KivaVrEntity& e) {
    return isMonsterId(e.id) && (e.effect == 2 || e.effect == 3) && e.particle >= 0;
}

const KivaMonsterEffect* effectOf(const KivaMonsterEffects& effects, std::int32_t id) {
    for (const KivaMonsterEffect& e : effects.effects)
        if (e.entityId == id) return &e;
    return nullptr;
}

// The pointer leads into the cache map. Later insertions leave it valid, but clearing the cache in
// initMonsterEffects or clearMonsterEffects ends it.
const KivaParticlePreset* cachedPreset(const KivaMonsterEffects& effects, const std::string& name) {
    const auto it = effects.cache.find(name);
    return it == effects.cache.end() ? nullptr : &it->second;
}

// With spawned false, the next update prewarms or bursts again, now from the preset the caller has
// just named.
void restart(KivaMonsterEffect& e) {
    e.elapsed = 0.f;
    e.spawned = false;
    e.credit = {};
    e.particles.clear();
}

// How far above the origin a preset's particles can reach at most.
float presetReach(const KivaParticlePreset& p) {
    const auto cell = static_cast<float>(std::max(p.atlas_cell_px, 1));
    float d = 12.f;
    // The widest enabled group wins, with 12 pixels as the floor. For the built-in mob_11 the
    // "haze" group decides: radius 24 * 1.24 plus half a sprite, 32 * 0.2 / 2, is 29.76 + 3.2 =
    // 32.96. A core glow sits on the origin, so just its half size counts.
    for (const KivaParticleGroup& g : p.groups) {
        if (!g.enabled) continue;
        const float half = cell * g.size_at_peak * 0.5f;
        if (g.emit == KivaParticleEmit::core_glow)
            d = std::max(d, half);
        else
            d = std::max(d, (std::max(g.max_radius_jitter, 0.f) + 1.f) * g.radius_max_px + half);
    }
    return d;
}

// The particle's top edge relative to the origin; 0 when it shows nothing.
float particleTop(const KivaParticlePreset& p, const KivaParticle& q) {
    const float t = q.age - q.delay_sec;
    if (t <= 0.f || t > q.grow_sec + q.fade_out_sec) return 0.f;
    const float hold = p.hold_after_grow_sec;
    float a = 1.f, f = 0.f;
    // Since t is above zero here, fade_in_sec is too, and the division needs no guard.
    if (t < p.fade_in_sec) {
        a = ease(t / p.fade_in_sec);
    } else if (t > q.grow_sec + hold) {
        // The hold is taken out of the fade time, not added to it. With grow 0.2, hold 0.08 and
        // fade-out 0.4 the fade runs from 0.28 to 0.6; at t = 0.44, f is 0.5 and the alpha is 1 -
        // 0.75 = 0.25.
        f = std::clamp((t - q.grow_sec - hold) / std::max(q.fade_out_sec - hold, 0.001f), 0.f, 1.f);
        a = 1.f - ease(f);
    }
    if (a <= 0.01f) return 0.f;
    const float progress = std::clamp(t / std::max(q.grow_sec, 0.001f), 0.f, 1.f);
    // Cubic ease-out: half the grow time already gives 1 - 0.125 = 0.875 of the size and distance.
    float g = 1.f - (1.f - progress) * (1.f - progress) * (1.f - progress);
    if (!q.core) {
        // A fading particle is drawn back towards the origin by fade_retreat_mul; core particles
        // have no distance to lose.
        if (f > 0.f) g *= 1.f - f * p.fade_retreat_mul;
        if (g <= 0.001f) return 0.f;
    }
    const auto cell = static_cast<float>(std::max(p.atlas_cell_px, 1));
    const float size = (q.size_at_birth + (q.size_at_peak - q.size_at_birth) * g) * cell;
    const float rise = q.core ? 0.f : std::sin(q.angle) * g * q.radius;
    // Screen y grows downwards, so a particle above the origin gives a negative value. The caller
    // takes the minimum with a negative start, which is why 0 can stand for "shows nothing".
    return rise - size * 0.5f;
}

}  // namespace

void initMonsterEffects(KivaMonsterEffects& effects, const fs::path& dataRoot) {
    // The same folder again keeps the cache and the running effects. A new one drops both, because
    // cached presets belong to the old folder, and then has the built-in files written for sync to
    // find.
    if (dataRoot == effects.dataRoot) return;
    effects.dataRoot = dataRoot;
    effects.cache.clear();
    effects.effects.clear();
    setEmitterDataRoot(effects.emitter, dataRoot);
    ensureDefaultSpellCastPresets(dataRoot);
    ensureBuiltinMobPresets(dataRoot);
}

std::string mobPresetName(std::int32_t particle) {
    if (particle < 0) return {};
    return "mob_" + std::to_string(particle);
}

bool isMobPresetName(std::string_view name) { return name.size() > 4 && name.starts_with("mob_"); }

const KivaParticlePreset* monsterEffectPreset(const KivaMonsterEffects& effects, std::int32_t particle) {
    if (particle < 0) return nullptr;
    return cachedPreset(effects, mobPresetName(particle));
}

// True may come from the file alone, before sync has loaded it, so it does not promise that
// monsterEffectPreset returns a pointer.
bool hasMonsterEffectPreset(const KivaMonsterEffects& effects, std::int32_t particle) {
    if (particle < 0) return false;
    const std::string name = mobPresetName(particle);
    if (cachedPreset(effects, name)) return true;
    if (effects.dataRoot.empty()) return false;
    // Asked every frame: an entry that cannot be stated (a link loop, no
    // permission) counts as missing instead of throwing.
    std::error_code ec;
    const bool regular = fs::is_regular_file(particlePresetDir(effects.dataRoot) / (name + ".particle"), ec);
    return regular && !ec;
}

bool isParticleOnlyMonster(const KivaMonsterEffects& effects, std::int32_t effect, std::int32_t particle) {
    return effect == 3 && hasMonsterEffectPreset(effects, particle);
}

bool entityShowsMonsterEffect(const KivaVrEntity& entity, const KivaMonsterEffects* effects) {
    if (!isMonsterId(entity.id) || entity.effect != 3) return false;
    return effects ? hasMonsterEffectPreset(*effects, entity.particle) : entity.particle > 0;
}

void syncMonsterEffects(KivaMonsterEffects& effects, const KivaWorldSnapshot* snapshot) {
    // No snapshot ends the effects but keeps the cached presets for the next one.
    if (!snapshot) {
        effects.effects.clear();
        return;
    }
    std::vector<std::int32_t> present;
    // Missing presets are looked up again every frame: one folder listing
    // per frame tells which names could match at all, so only those load.
    std::optional<std::vector<std::string>> stems;
    std::vector<std::string> missed;
    for (const KivaVrEntity& e : snapshot->entities) {
        if (!playsMonsterEffect(e)) continue;
        std::string name = mobPresetName(e.particle);
        if (!cachedPreset(effects, name)) {
            // Several monsters may share a missing preset; after the first failure the others skip
            // the lookup for the rest of this call.
            if (std::find(missed.begin(), missed.end(), name) != missed.end()) continue;
            if (!stems) stems = listParticlePresets(effects.dataRoot);
            // This is a coarse filter: "mob_1" also matches the stem "mob_12", and the load then
            // decides.
            const bool candidate = std::any_of(stems->begin(), stems->end(),
                                               [&](const std::string& stem) { return stem.starts_with(name); });
            auto loaded = candidate ? loadParticlePresetByName(effects.dataRoot, name) : std::nullopt;
            if (!loaded) {
                missed.push_back(std::move(name));
                continue;
            }
            // The map copies the name here, as it is still needed below for the effect itself.
            effects.cache.emplace(name, std::move(*loaded));
        }
        present.push_back(e.id);
        auto it = std::find_if(effects.effects.begin(), effects.effects.end(),
                               [&](const KivaMonsterEffect& m) { return m.entityId == e.id; });
        if (it == effects.effects.end()) {
            KivaMonsterEffect added;
            added.entityId = e.id;
            added.particle = e.particle;
            added.effect = e.effect;
            added.presetName = std::move(name);
            effects.effects.push_back(std::move(added));
        } else if (it->particle != e.particle || it->effect != e.effect) {
            it->particle = e.particle;
            it->effect = e.effect;
            it->presetName = std::move(name);
            restart(*it);
        }
    }
    // Drops effects whose monster has left the snapshot or no longer has effect 2 or 3 with a
    // preset. Ids are gathered first, so a surviving monster keeps its particles.
    std::erase_if(effects.effects, [&](const KivaMonsterEffect& m) {
        return std::find(present.begin(), present.end(), m.entityId) == present.end();
    });
}

void updateMonsterEffects(KivaMonsterEffects& effects, float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.f)) return;
    for (KivaMonsterEffect& e : effects.effects) {
        const KivaParticlePreset* preset = cachedPreset(effects, e.presetName);
        if (!preset) continue;
        setEmitterPreset(effects.emitter, *preset);
        if (!e.spawned) {
            if (preset->continuous)
                prewarmParticles(*preset, e.particles, e.credit);
            else
                spawnParticleBurst(effects.emitter, e.particles);
            e.spawned = true;
        }
        e.elapsed += dt;
        // Non-continuous presets burst again each time the duration has passed. The clock returns
        // to zero without carrying the excess, so a long dt gives one burst, not several.
        if (!preset->continuous && e.elapsed >= preset->burst_duration_sec) {
            e.elapsed = 0.f;
            spawnParticleBurst(effects.emitter, e.particles);
        }
        updateParticles(effects.emitter, e.particles, dt, preset->continuous ? &e.credit : nullptr);
    }
}

void drawMonsterEffect(KivaMonsterEffects& effects, sf::RenderTarget& target, std::int32_t id, std::int32_t effect,
                       std::int32_t particle, float tileX, float tileY, int sitting) {
    if (effect != 2 && effect != 3) return;
    const KivaMonsterEffect* running = effectOf(effects, id);
    if (!running || running->particles.empty()) return;
    const KivaParticlePreset* preset = monsterEffectPreset(effects, particle);
    if (!preset) return;
    const sf::Vector2f centre = effect == 3 ? tileCenterPixels(tileX, tileY) : castEffectAnchor(tileX, tileY, sitting);
    // The update loop leaves the emitter on the last effect's preset, so it is set again here.
    setEmitterPreset(effects.emitter, *preset);
    drawParticles(effects.emitter, target, running->particles, running->elapsed, centre, kParticlesAll);
}

bool monsterEffectLabelAnchor(const KivaMonsterEffects& effects, std::int32_t id, std::int32_t effect,
                              std::int32_t particle, float tileX, float tileY, float& x, float& y) {
    if (effect != 3 || !hasMonsterEffectPreset(effects, particle)) return false;
    // The check above can pass on the file alone, so the cache lookup may still give null.
    const KivaParticlePreset* preset = monsterEffectPreset(effects, particle);
    if (!preset) return false;
    const sf::Vector2f centre = tileCenterPixels(tileX, tileY);
    // The resting height comes from the preset, so the label does not bob with the particles; a
    // live particle can only push it higher. With mob_11's reach of 32.96, top is -36.96 and y
    // ends 40.96 above the tile centre.
    float top = -(presetReach(*preset) + 4.f);
    if (const KivaMonsterEffect* running = effectOf(effects, id))
        for (const KivaParticle& q : running->particles) top = std::min(top, particleTop(*preset, q));
    x = centre.x;
    y = centre.y + top - 4.f;
    return true;
}

// The data folder stays set, so the next sync reloads from it without another initMonsterEffects.
void clearMonsterEffects(KivaMonsterEffects& effects) {
    effects.cache.clear();
    effects.effects.clear();
}
