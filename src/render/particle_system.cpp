/*
 * Spawns, ages and draws the particles of a preset. A burst fills the caller's list in one go; a
 * continuous preset adds particles one by one through emitOne, paid for with a credit that grows
 * with time, and prewarming fills the list as if the stream had been running. A particle stores
 * only the values drawn at birth and its age, and placeParticle works out position, size and
 * colour from them at each draw. The emitter holds the preset and the atlas texture, which is
 * loaded at the first draw that needs it.
 */
#include "render/particle_system.hpp"

#include "base/settings.hpp"
#include "platform/image_file.hpp"
#include "render/frame_timing.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace fs = std::filesystem;

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// Fixed seeds: a preset's first burst looks the same on every run. Each
// thread has its own set, seeded on first use.
struct ParticleRandom {
    // Three generators keep the sequences apart, so particles emitted by a stream do not change
    // what the next burst looks like.
    std::mt19937 burst{1597463007u};
    std::mt19937 stream{2722868957u};
    std::mt19937 age{3237998146u};
};

ParticleRandom& particleRandom() {
    thread_local ParticleRandom random;
    return random;
}

// Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and stays below
// 1. With all 32 bits, the largest values would round up to 1 and streamRay could pick a ray one
// past the last.
float unit(std::mt19937& gen) { return static_cast<float>(gen() >> 8) * (1.f / 16777216.f); }
float between(std::mt19937& gen, float a, float b) { return a + (b - a) * unit(gen); }
// Spreads evenly around zero: a range of 8 gives -8 up to just under 8.
float jitter(std::mt19937& gen, float range) { return (2.f * unit(gen) - 1.f) * range; }

// A whole number in 0..w-1 without modulo bias (w >= 1).
std::uint64_t uniformBelow(std::mt19937& gen, std::uint64_t w) {
    // Values from the largest multiple of w upward are drawn again, as they would favour small
    // remainders. For w = 10 the limit is 4294967290, so only the top six of the 2^32 values are
    // rejected.
    if (w <= 0x100000000ull) {
        const std::uint64_t limit = (0x100000000ull / w) * w;
        for (;;) {
            const std::uint64_t x = gen();
            if (x < limit) return x % w;
        }
    }
    // Group weights can add up to more than 32 bits hold, so larger totals join two draws into one
    // 64-bit value and reject in the same way.
    const std::uint64_t limit = w * (~0ull / w);
    for (;;) {
        const std::uint64_t x = (static_cast<std::uint64_t>(gen()) << 32) | gen();
        if (x < limit) return x % w;
    }
}

bool isWarmRay(const KivaParticleGroup& g, std::int64_t ray) {
    return std::find(g.warm_ray_indices.begin(), g.warm_ray_indices.end(), ray) != g.warm_ray_indices.end();
}

// The colour is copied into the particle, so editing the group later leaves living particles as
// they are. The warm flag is kept for the extra tint in placeParticle.
void setColour(KivaParticle& p, const KivaParticleGroup& g, bool warm) {
    p.warm = warm;
    p.color_r = warm ? g.warm_color_r : g.color_r;
    p.color_g = warm ? g.warm_color_g : g.color_g;
    p.color_b = warm ? g.warm_color_b : g.color_b;
}

// With the default jitter of 0.2 the factor runs from 0.88 to 1.08. A negative jitter counts as
// zero and leaves a fixed 0.88.
float radiusScale(std::mt19937& gen, const KivaParticleGroup& g) {
    return 0.88f + unit(gen) * std::max(g.max_radius_jitter, 0.f);
}

// A positive range switches from grow_sec to grow_sec_min plus a random part; otherwise
// grow_sec_min is ignored and no random number is used up.
float growSec(std::mt19937& gen, const KivaParticleGroup& g) {
    return g.grow_sec_range > 0.f ? g.grow_sec_min + unit(gen) * g.grow_sec_range : g.grow_sec;
}

// Core particles stay at the origin, start at once and take the plain colour: the group's start
// delay, warm colours and birth size range have no effect on them.
KivaParticle coreGlowParticle(std::mt19937& gen, const KivaParticleGroup& g) {
    KivaParticle p;
    p.angle = 0.f;
    p.radius = 0.f;
    p.delay_sec = 0.f;
    p.core = true;
    setColour(p, g, false);
    p.grow_sec = growSec(gen, g);
    p.fade_out_sec = g.fade_out_sec + unit(gen) * g.fade_out_sec_range;
    p.size_at_peak = g.size_at_peak + unit(gen) * g.size_at_peak_range;
    p.size_at_birth = g.size_at_birth;
    return p;
}

// Appends while the burst is under its cap; false once it is full.
bool room(const KivaParticleList& particles) { return particles.size() < kMaxParticlesPerEffect; }

void burstRays(std::mt19937& gen, const KivaParticleGroup& g, KivaParticleList& out) {
    // Without this the outer loop would run through the whole ray_count without adding a particle,
    // since room() would not turn false.
    if (g.stations_per_ray <= 0) return;
    for (std::int32_t i = 0; i < g.ray_count && room(out); ++i) {
        const float base = g.base_angle_deg + static_cast<float>(i) * g.angle_step_deg;
        const bool warm = isWarmRay(g, i);
        for (std::int32_t j = 0; j < g.stations_per_ray && room(out); ++j) {
            KivaParticle p;
            setColour(p, g, warm);
            p.angle = (base + jitter(gen, g.angle_jitter_deg)) * kDegToRad;
            // With the defaults, stations 0 to 4 lie at 34, 36, 38, 40 and 42 pixels before the
            // random factor.
            p.radius = radiusScale(gen, g) * (g.radius_start_px + static_cast<float>(j) * g.radius_step_px);
            p.fade_out_sec = g.fade_out_sec + unit(gen) * g.fade_out_sec_range;
            p.size_at_birth = g.size_at_birth + unit(gen) * g.size_at_birth_range;
            p.grow_sec = g.grow_sec;
            p.delay_sec = g.start_delay_sec;
            p.size_at_peak = g.size_at_peak_start + static_cast<float>(j) * g.size_at_peak_step;
            out.push_back(p);
        }
    }
}

// The order of the random draws is part of the look: moving one shifts all the numbers after it
// and changes the fixed first burst.
void burstRandom(std::mt19937& gen, const KivaParticleGroup& g, KivaParticleList& out) {
    for (std::int32_t i = 0; i < g.count && room(out); ++i) {
        KivaParticle p;
        const float a = between(gen, g.angle_min_deg, g.angle_max_deg);
        // unit() stays below 1 and can be 0, so a chance of 0 gives no warm particle and a chance
        // of 1 makes each one warm.
        setColour(p, g, g.warm_chance > unit(gen));
        p.size_at_peak = g.size_at_peak + unit(gen) * g.size_at_peak_range;
        p.grow_sec = growSec(gen, g);
        const float baseRadius = between(gen, g.radius_min_px, g.radius_max_px);
        p.angle = (a + jitter(gen, g.angle_jitter_deg)) * kDegToRad;
        p.radius = radiusScale(gen, g) * baseRadius;
        p.fade_out_sec = g.fade_out_sec + unit(gen) * g.fade_out_sec_range;
        p.size_at_birth = g.size_at_birth + unit(gen) * g.size_at_birth_range;
        p.delay_sec = g.start_delay_sec;
        out.push_back(p);
    }
}

void burstCoreGlow(std::mt19937& gen, const KivaParticleGroup& g, KivaParticleList& out) {
    for (std::int32_t i = 0; i < g.count && room(out); ++i) out.push_back(coreGlowParticle(gen, g));
}

// Fills the same fields as burstRandom but draws them in another order, so the two do not give the
// same particle from the same generator state.
KivaParticle streamRandom(std::mt19937& gen, const KivaParticleGroup& g) {
    KivaParticle p;
    const float a = between(gen, g.angle_min_deg, g.angle_max_deg);
    setColour(p, g, unit(gen) < g.warm_chance);
    const float angleJitter = jitter(gen, g.angle_jitter_deg);
    const float scale = radiusScale(gen, g);
    const float baseRadius = between(gen, g.radius_min_px, g.radius_max_px);
    p.grow_sec = growSec(gen, g);
    p.fade_out_sec = g.fade_out_sec + unit(gen) * g.fade_out_sec_range;
    p.size_at_birth = g.size_at_birth + unit(gen) * g.size_at_birth_range;
    p.size_at_peak = g.size_at_peak + unit(gen) * g.size_at_peak_range;
    p.angle = (a + angleJitter) * kDegToRad;
    p.radius = scale * baseRadius;
    p.delay_sec = g.start_delay_sec;
    return p;
}

// Gives one particle on a random ray and station rather than the full set. Unlike burstRays it
// leaves out the birth size range and the start delay.
KivaParticle streamRay(std::mt19937& gen, const KivaParticleGroup& g) {
    KivaParticle p;
    const auto ray = static_cast<std::int64_t>(unit(gen) * static_cast<float>(g.ray_count));
    const auto station = static_cast<std::int64_t>(unit(gen) * static_cast<float>(g.stations_per_ray));
    setColour(p, g, isWarmRay(g, ray));
    p.angle =
        (g.base_angle_deg + static_cast<float>(ray) * g.angle_step_deg + jitter(gen, g.angle_jitter_deg)) * kDegToRad;
    p.radius = radiusScale(gen, g) * (g.radius_start_px + static_cast<float>(station) * g.radius_step_px);
    p.fade_out_sec = g.fade_out_sec + unit(gen) * g.fade_out_sec_range;
    p.grow_sec = g.grow_sec;
    p.size_at_peak = g.size_at_peak_start + static_cast<float>(station) * g.size_at_peak_step;
    p.size_at_birth = g.size_at_birth;
    p.delay_sec = 0.f;
    return p;
}

// Picks an enabled group with a chance in proportion to its count, where counts below 1 weigh 1.
// The default spell cast groups weigh 1, 28, 18 and 8, 55 together; k = 30 drops to 29 after rays
// and to 1 after scatter, which lands in inner.
const KivaParticleGroup* chooseGroup(std::mt19937& gen, const KivaParticlePreset& preset) {
    std::uint64_t total = 0;
    for (const KivaParticleGroup& g : preset.groups)
        if (g.enabled) total += static_cast<std::uint64_t>(std::max(g.count, 1));
    if (total == 0) return nullptr;
    std::uint64_t k = uniformBelow(gen, total);
    for (const KivaParticleGroup& g : preset.groups) {
        if (!g.enabled) continue;
        const auto w = static_cast<std::uint64_t>(std::max(g.count, 1));
        if (w > k) return &g;
        k -= w;
    }
    return nullptr;
}

// May add nothing, when no group is enabled or the chosen ray group has no rays or stations, so
// callers must not count on the list growing.
void emitOne(const KivaParticlePreset& preset, KivaParticleList& particles) {
    std::mt19937& gen = particleRandom().stream;
    const KivaParticleGroup* g = chooseGroup(gen, preset);
    if (!g) return;
    switch (g->emit) {
        case KivaParticleEmit::core_glow:
            particles.push_back(coreGlowParticle(gen, *g));
            break;
        case KivaParticleEmit::random:
            particles.push_back(streamRandom(gen, *g));
            break;
        case KivaParticleEmit::ray_stations:
            if (g->ray_count > 0 && g->stations_per_ray > 0) particles.push_back(streamRay(gen, *g));
            break;
    }
}

// Files clamp max_particles to 500; a preset built in code is held to the
// burst cap too, so prewarming never reserves without bound.
int emissionCap(const KivaParticlePreset& preset) {
    return std::min(std::max(preset.max_particles, 4), static_cast<int>(kMaxParticlesPerEffect));
}

// With 0.88 s growth, 0.55 s hold and 1.05 s fade a particle is kept for 2.48 s. placeParticle
// counts the hold inside the fade time and has it gone at 1.93 s, so removal does not cut off a
// visible fade.
float lifetime(const KivaParticle& p, float hold) { return p.grow_sec + hold + p.fade_out_sec; }

// Paths named in a preset stay under the data root.
void loadAtlas(KivaParticleEmitter& e) {
    // Both flags go up first, so each early return leaves a recorded failure. The load is then not
    // tried again on each draw, and drawParticles falls back to circles until the data root
    // changes.
    e.atlasTried = true;
    e.atlasFailed = true;
    if (e.dataRoot.empty()) return;
    const auto relative = dataRootRelativePath(e.preset.atlas);
    if (!relative) return;
    const fs::path file = e.dataRoot / *relative;
    auto texture = std::make_unique<sf::Texture>();
    if (!loadBoundedTextureFile(*texture, file)) return;
    e.atlas = std::move(texture);
    e.atlasFailed = false;
}

// Rises fast and levels off: 0.5 gives 0.75.
float ease(float x) {
    x = std::clamp(x, 0.f, 1.f);
    return (2.f - x) * x;
}

struct DrawnParticle {
    sf::Vector2f position;
    float size = 0.f;
    sf::Color colour;
};

// Where and how one particle shows at this moment; false when it does not.
bool placeParticle(const KivaParticlePreset& preset, const KivaParticle& p, float wholeAlpha, sf::Vector2f origin,
                   float cell, DrawnParticle& out) {
    const float t = p.age - p.delay_sec;
    if (t <= 0.f) return false;
    const float hold = preset.hold_after_grow_sec;
    float a = 0.f;
    float f = 0.f;
    // t is above zero here, so fade_in_sec is too and the division is sound.
    if (t < preset.fade_in_sec) {
        a = ease(t / preset.fade_in_sec);
    } else if (t <= p.grow_sec + hold) {
        a = 1.f;
    } else if (t < p.grow_sec + p.fade_out_sec) {
        // With the default times, t = 1.68 s is halfway: (1.68 - 1.43) / (1.05 - 0.55) = 0.5,
        // leaving an alpha of 0.25. The floor of 0.001 covers a fade no longer than the hold.
        f = std::clamp((t - p.grow_sec - hold) / std::max(p.fade_out_sec - hold, 0.001f), 0.f, 1.f);
        a = 1.f - ease(f);
    }
    const float progress = std::clamp(t / std::max(p.grow_sec, 0.001f), 0.f, 1.f);
    const float inv = 1.f - progress;
    // Growth is quick at first: half the grow time already gives 0.875. The same g drives distance
    // and size.
    float g = 1.f - inv * inv * inv;
    if (!p.core) {
        // Draws a fading particle back towards the origin and shrinks it with it: f = 0.5 and a
        // factor of 0.92 leave 54 % of g.
        if (f > 0.f) g *= 1.f - f * preset.fade_retreat_mul;
        if (progress >= 1.f && f == 0.f) a *= preset.outer_hold_alpha_mul;
        const float d = g * p.radius;
        if (a > 0.f && g > 0.f && d > preset.far_fade_start_px) {
            const float span = std::max(preset.far_fade_end_px - preset.far_fade_start_px, 0.001f);
            // Halfway between start and end the alpha is multiplied by 0.525. From the end on 5 %
            // remains, so distant particles are faint but not cut off.
            a *= 1.f - 0.95f * std::clamp((d - preset.far_fade_start_px) / span, 0.f, 1.f);
        }
    }
    const float alpha = a * wholeAlpha;
    if (alpha <= 0.01f) return false;
    if (!p.core && g <= 0.001f) return false;
    const float distance = p.core ? 0.f : g * p.radius;
    out.position = origin + sf::Vector2f(std::cos(p.angle), std::sin(p.angle)) * distance;
    out.size = (p.size_at_birth + (p.size_at_peak - p.size_at_birth) * g) * cell;
    float r = p.color_r, gr = p.color_g, b = p.color_b;
    const float threshold = preset.warm_tint_expand_threshold;
    // Blends towards a fixed orange while g is small; at half the threshold the mix is even. Since
    // the retreat lowers g again, the tint can return during the fade. A threshold of zero or less
    // does not get past the test, which also keeps the division sound.
    if (p.warm && g < threshold) {
        const float w = 1.f - g / threshold;
        r = std::min(r * (1.f - w) + 255.f * w, 255.f);
        gr = std::min(gr * (1.f - w) + 190.f * w, 255.f);
        b = std::min(b * (1.f - w) + 120.f * w, 255.f);
    }
    out.colour = sf::Color(static_cast<sf::Uint8>(r), static_cast<sf::Uint8>(gr), static_cast<sf::Uint8>(b),
                           static_cast<sf::Uint8>(std::clamp(alpha * 255.f, 0.f, 255.f)));
    return true;
}

// Two triangles that share the diagonal from top left to bottom right, six vertices in all,
// centred on the position.
void appendQuad(std::vector<sf::Vertex>& v, const DrawnParticle& d, const sf::FloatRect& tex) {
    const float h = d.size * 0.5f;
    const sf::Vector2f tl(d.position.x - h, d.position.y - h), tr(d.position.x + h, d.position.y - h),
        br(d.position.x + h, d.position.y + h), bl(d.position.x - h, d.position.y + h);
    const sf::Vector2f ttl(tex.left, tex.top), ttr(tex.left + tex.width, tex.top),
        tbr(tex.left + tex.width, tex.top + tex.height), tbl(tex.left, tex.top + tex.height);
    v.emplace_back(tl, d.colour, ttl);
    v.emplace_back(tr, d.colour, ttr);
    v.emplace_back(br, d.colour, tbr);
    v.emplace_back(tl, d.colour, ttl);
    v.emplace_back(br, d.colour, tbr);
    v.emplace_back(bl, d.colour, tbl);
}

// Kept per thread so that its memory is reused from draw to draw. Old vertices stay in it until
// the caller clears it.
std::vector<sf::Vertex>& batchVertices() {
    thread_local std::vector<sf::Vertex> vertices;
    return vertices;
}

}  // namespace

void setEmitterDataRoot(KivaParticleEmitter& emitter, const fs::path& root) {
    // An unchanged root returns early, so repeated calls do not throw the loaded atlas away.
    if (root == emitter.dataRoot) return;
    emitter.dataRoot = root;
    emitter.atlasTried = false;
    emitter.atlasFailed = false;
    emitter.atlas.reset();
}

void setEmitterPreset(KivaParticleEmitter& emitter, const KivaParticlePreset& preset) { emitter.preset = preset; }

void spawnParticleBurst(const KivaParticlePreset& preset, KivaParticleList& particles) {
    // The new burst replaces what the list held.
    particles.clear();
    particles.reserve(128);
    std::mt19937& gen = particleRandom().burst;
    for (const KivaParticleGroup& g : preset.groups) {
        if (!g.enabled) continue;
        switch (g.emit) {
            case KivaParticleEmit::ray_stations:
                burstRays(gen, g, particles);
                break;
            case KivaParticleEmit::random:
                burstRandom(gen, g, particles);
                break;
            case KivaParticleEmit::core_glow:
                burstCoreGlow(gen, g, particles);
                break;
        }
    }
}

void spawnParticleBurst(KivaParticleEmitter& emitter, KivaParticleList& particles) {
    spawnParticleBurst(emitter.preset, particles);
}

void prewarmParticles(const KivaParticlePreset& preset, KivaParticleList& particles, KivaEmissionCredit& credit) {
    const int cap = emissionCap(preset);
    // Three quarters of the cap but at least 12, and not above the cap: a cap of 64 gives 48, a
    // cap of 4 gives 4.
    const int n = std::min(std::max(cap * 3 / 4, 12), cap);
    float span = 0.75f;
    int enabled = 0;
    for (const KivaParticleGroup& g : preset.groups) {
        if (!g.enabled) continue;
        // Adds up to a rough mean lifetime. One group with default times gives 0.75 + 0.88 + 0.55
        // + 1.05 = 3.23 s, and ages are spread over that span so the particles do not move in
        // step.
        span += g.grow_sec + preset.hold_after_grow_sec + g.fade_out_sec;
        ++enabled;
    }
    if (enabled > 0) span /= static_cast<float>(enabled);
    particles.clear();
    particles.reserve(static_cast<std::size_t>(n));
    std::mt19937& ageGen = particleRandom().age;
    for (int i = 0; i < n; ++i) {
        emitOne(preset, particles);
        // emitOne may have added nothing, so back() needs the check.
        if (!particles.empty()) particles.back().age = unit(ageGen) * span;
    }
    credit.credit = 0.f;
    credit.prewarmed = true;
}

void updateParticles(KivaParticleEmitter& emitter, KivaParticleList& particles, float dt, KivaEmissionCredit* credit) {
    // Written this way round so that a NaN is turned away along with zero and negative steps.
    if (!(dt > 0.f)) return;
    for (KivaParticle& p : particles) p.age += dt;
    const KivaParticlePreset& preset = emitter.preset;
    // Burst particles only age here; drawParticles ends a burst by its elapsed time.
    if (!preset.continuous || !credit) return;
    const float hold = preset.hold_after_grow_sec;
    std::erase_if(particles, [hold](const KivaParticle& p) {
        const float t = p.age - p.delay_sec;
        return t > 0.f && t >= lifetime(p, hold);
    });
    // Fractions carry over between calls: at 60 per second a step of 0.05 s earns three particles,
    // and a shorter one may earn none yet.
    credit->credit += dt * preset.emission_rate;
    const auto cap = static_cast<std::size_t>(emissionCap(preset));
    while (credit->credit >= 1.f) {
        // At the cap the remaining credit is kept, so places that come free are filled in later
        // calls.
        if (particles.size() >= cap) break;
        emitOne(preset, particles);
        // Paid even when emitOne added nothing; otherwise a preset without enabled groups would
        // keep this loop running for ever.
        credit->credit -= 1.f;
    }
}

void drawParticles(KivaParticleEmitter& emitter, sf::RenderTarget& target, const KivaParticleList& particles,
                   float elapsed, sf::Vector2f origin, int mode) {
    const KivaParticlePreset& preset = emitter.preset;
    if (particles.empty()) return;
    if (!preset.continuous && elapsed >= preset.burst_duration_sec) return;
    if (!emitter.atlasTried) loadAtlas(emitter);

    // At least one pixel, since the sprite scale divides by it.
    const int cellPx = std::max(preset.atlas_cell_px, 1);
    const auto cell = static_cast<float>(cellPx);
    const sf::FloatRect texRect(static_cast<float>(preset.atlas_col) * cell,
                                static_cast<float>(preset.atlas_row) * cell, cell, cell);
    sf::RenderStates states(preset.blend == "alpha" ? sf::BlendAlpha : sf::BlendAdd);

    float whole = 1.f;
    if (!preset.continuous) {
        const float d = preset.burst_duration_sec;
        // The whole burst dims steadily over its duration, on top of each particle's own fade. At
        // 2.4 of 2.625 s with a 0.45 s tail the factors are about 0.086 and 0.5, leaving 0.043.
        // The tail division is reached only when elapsed lies between d - tail_fade_sec and d, so
        // the tail is above zero there.
        const float gFactor = std::clamp(1.f - elapsed / d, 0.f, 1.f);
        const float tFactor =
            elapsed > d - preset.tail_fade_sec ? std::clamp((d - elapsed) / preset.tail_fade_sec, 0.f, 1.f) : 1.f;
        whole = gFactor * tFactor;
    }

    const bool textured = !emitter.atlasFailed && emitter.atlas;
    const bool batched = textured && getParticleBurstBatch();
    if (textured) states.texture = emitter.atlas.get();
    std::vector<sf::Vertex>& vertices = batchVertices();
    int drawn = 0;
    int draws = 0;
    // Outer particles go first so that the core lies over them; mode can limit a call to one of
    // the two passes.
    for (const bool corePass : {false, true}) {
        if ((mode == kParticlesOuter && corePass) || (mode == kParticlesCore && !corePass)) continue;
        vertices.clear();
        for (const KivaParticle& p : particles) {
            if (p.core != corePass) continue;
            DrawnParticle d;
            if (!placeParticle(preset, p, whole, origin, cell, d)) continue;
            ++drawn;
            if (batched) {
                appendQuad(vertices, d, texRect);
            } else if (textured) {
                sf::Sprite sprite(*emitter.atlas, sf::IntRect(texRect));
                // The origin is in texture pixels, before scaling; half a cell puts the sprite's
                // centre on the position, as appendQuad does.
                sprite.setOrigin(cell / 2.f, cell / 2.f);
                sprite.setScale(d.size / cell, d.size / cell);
                sprite.setPosition(d.position);
                sprite.setColor(d.colour);
                target.draw(sprite, states);
                ++draws;
            } else {
                // Without a texture a circle stands in, 70 % as wide as the quad would be.
                const float radius = d.size * 0.35f;
                sf::CircleShape circle(radius, 30);
                circle.setOrigin(radius, radius);
                circle.setPosition(d.position);
                circle.setFillColor(d.colour);
                target.draw(circle, sf::RenderStates(states.blendMode));
                ++draws;
            }
        }
        // One call draws the whole pass, so a batched draw costs two calls at most, however many
        // particles there are.
        if (batched && !vertices.empty()) {
            target.draw(vertices.data(), vertices.size(), sf::Triangles, states);
            ++draws;
        }
    }
    if (emitter.frameTiming) addParticleDrawStats(*emitter.frameTiming, drawn, draws);
}
