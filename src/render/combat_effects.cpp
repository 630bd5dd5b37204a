/*
 * Runs the particle effects of attacks and monster actions: flying projectiles, bolts from the top
 * of the view, area storms and gaze rays. A start function looks up the cached preset by name and
 * queues an effect; updateCombatEffects spawns its burst and ages it, and expireCombatEffects
 * drops it when its duration is over. drawCombatEffects draws the other kinds and drawProjectiles
 * the bolts. They share one emitter that holds one preset at a time, so each drawing function puts
 * its own preset in before using it. initCombatEffects has to run first, because an effect without
 * a cached preset is not started.
 */
#include "render/combat_effects.hpp"

#include "base/settings.hpp"
#include "render/camera.hpp"
#include "render/effect_anchors.hpp"
#include "render/frame_timing.hpp"
#include "render/particle_builtins.hpp"
#include "render/playfield_frame.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// The names reloadCombatEffects puts in the cache. Each name used in kAttackKinds and kGaze must
// also stand here, or its effect will not start.
constexpr std::array<const char*, 7> kCombatPresetNames = {"fireball",      "iceball",    "magicshot", "lightning",
                                                           "red_lightning", "fire_storm", "fire_gaze"};

// Ties a preset name to the way its effect moves. The flight time is the travel to the target, not
// the life of the effect, which comes from the preset's burst duration; the area kind does not
// travel and has 0.
struct KivaFlightKind {
    const char* name;
    KivaEffectFlight flight;
    float flightSec;
};

// Attack types 3..8 in order.
constexpr std::array<KivaFlightKind, 6> kAttackKinds = {{{"fireball", KivaEffectFlight::projectile, 0.42f},
                                                         {"iceball", KivaEffectFlight::projectile, 0.42f},
                                                         {"lightning", KivaEffectFlight::bolt, 0.55f},
                                                         {"magicshot", KivaEffectFlight::projectile, 0.35f},
                                                         {"red_lightning", KivaEffectFlight::bolt, 0.55f},
                                                         {"fire_storm", KivaEffectFlight::area, 0.f}}};
// Kept out of kAttackKinds because no attack type selects it; startMonsterCombatEffect uses it for
// action 0.
constexpr KivaFlightKind kGaze{"fire_gaze", KivaEffectFlight::gaze, 0.38f};

// Pixel offsets from the storm's centre. The whole particle list is drawn once for each entry, so
// a longer table costs that much more per storm and frame.
const std::array<sf::Vector2f, 22> kAreaOffsets = {{{0, 0},     {28, -14},  {-42, 18}, {55, 32},  {-48, -38}, {16, 52},
                                                    {-62, -12}, {68, -44},  {-70, 36}, {22, -58}, {-24, -62}, {78, 8},
                                                    {-74, -32}, {10, 24},   {38, 64},  {-36, 48}, {92, -22},  {-88, 20},
                                                    {44, -78},  {-52, -72}, {-18, 72}, {72, 52}}};

// Pixel offsets around the bolt's end, where its core glows are repeated.
const std::array<sf::Vector2f, 7> kImpactOffsets = {
    {{0, 0}, {14, -8}, {-16, -6}, {10, 12}, {-12, 10}, {22, 4}, {-20, 2}}};

// Copies the preset into the emitter only when it holds another one.
void takePreset(KivaCombatEffects& effects, const KivaParticlePreset& preset) {
    // Spawning and drawing read the preset from the shared emitter, and the previous effect may
    // have left a different one there. The comparison saves the copy when neighbouring effects use
    // the same preset.
    if (!(effects.emitter.preset == preset)) setEmitterPreset(effects.emitter, preset);
}

// The pointer leads into the cache and is void once reloadCombatEffects clears it, so effects
// store the name and look it up again.
const KivaParticlePreset* cachedPreset(const KivaCombatEffects& effects, const std::string& name) {
    const auto it = effects.presets.find(name);
    return it == effects.presets.end() ? nullptr : &it->second;
}

void addEffect(KivaCombatEffects& effects, KivaCombatEffect effect) {
    // A full list drops its oldest effect to make room for the new one.
    if (effects.effects.size() >= kMaxCombatEffects) effects.effects.erase(effects.effects.begin());
    effects.effects.push_back(std::move(effect));
}

KivaCombatEffect newEffect(const KivaFlightKind& kind, const KivaParticlePreset& preset) {
    KivaCombatEffect e;
    e.name = kind.name;
    e.flight = kind.flight;
    e.flight_sec = kind.flightSec;
    // A first value; the update that spawns the burst reads the duration from the cache again.
    e.duration_sec = preset.burst_duration_sec;
    return e;
}

// Fast at first and slow at the end: half the time already gives 0.875 of the way.
float easeOutCubic(float p) {
    const float q = 1.f - p;
    return 1.f - q * q * q;
}

sf::Vector2f easedPoint(sf::Vector2f from, sf::Vector2f to, float t, float flight) {
    // The flight time must be above 0, which callers ensure with a minimum of 0.12 s or an early
    // return. Past the flight time the point rests on the target, so the burst finishes there:
    // after 0.21 s of a 0.42 s flight it has covered 87.5 percent, and after 0.5 s it has arrived.
    const float p = std::clamp(t / flight, 0.f, 1.f);
    return from + (to - from) * easeOutCubic(p);
}

// The bolt's lines and glows, gathered so each kind goes out in one draw.
struct KivaBoltGeometry {
    std::vector<sf::Vertex> lines;
    std::vector<sf::Vertex> triangles;
};

// One buffer per thread, reused from bolt to bolt so its memory is kept. The contents belong to
// the bolt being drawn, and the user has to clear both lists first.
KivaBoltGeometry& boltGeometry() {
    thread_local KivaBoltGeometry geometry;
    return geometry;
}

// Adds one jagged strand whose shape depends only on its ends and the seed, so the same seed
// repeats it exactly. The arithmetic is unsigned because it is meant to wrap around. Four vertices
// are added each time; the number must stay even, since sf::Lines takes them in pairs and an odd
// one would shift all later strands.
void addStrand(std::vector<sf::Vertex>& lines, sf::Vector2f a, sf::Vector2f b, std::uint32_t seed, sf::Color colour) {
    const std::uint32_t x = seed * 1103515245u;
    const auto f = [](std::uint32_t v) { return static_cast<float>(v); };
    // The remainder of 20 less 10 moves the strand's end sideways by -10 to 9 pixels.
    const sf::Vector2f p0(a.x + f(((x + 12345u) & 0x7FFFu) % 20u) - 10.f, a.y);
    const sf::Vector2f p3(b.x + f(((x + 3816u) & 0x7FFFu) % 20u) - 10.f, b.y);
    // The lower limit of 8 keeps the whole-number divisor below from being 0 when the bolt is very
    // short.
    const float h = std::max(std::abs(b.y - a.y) / 3.f, 8.f);
    const auto hWhole = static_cast<std::uint32_t>(h);
    // For a strand from y 0 to y 300, h is 100 and this point lies somewhere from y 100 to 199.
    const sf::Vector2f p1(p0.x + f((x + 4u) & 15u) - 8.f, a.y + h + f(((x + 1530u) & 0x7FFFu) % hWhole));
    const sf::Vector2f p2(p3.x + f((x - 2u) & 15u) - 8.f, b.y - f(((x - 4918u) & 0x7FFFu) % 10u));
    for (const sf::Vector2f& p : {p0, p1, p2, p3}) lines.emplace_back(p, colour);
}

// Replaces the colour's alpha with a value on the 0 to 255 scale; the alpha it had before does not
// count.
sf::Color scaledAlpha(sf::Color c, float alpha) {
    c.a = static_cast<sf::Uint8>(std::clamp(static_cast<int>(alpha), 0, 255));
    return c;
}

// A filled ellipse as a fan from the centre colour to the rim colour.
void addEllipse(std::vector<sf::Vertex>& tris, sf::Vector2f c, float rx, float ry, int segments, sf::Color centre,
                sf::Color rim) {
    if (rx <= 0.f || ry <= 0.f || centre.a == 0) return;
    // Fewer than 8 segments would show as corners.
    segments = std::max(segments, 8);
    constexpr float kTwoPi = 6.2831853f;
    // Each segment is a triangle with its own three vertices, so ellipses of different sizes can
    // follow one another in the same list; 16 segments make 48 vertices.
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = kTwoPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        tris.emplace_back(c, centre);
        tris.emplace_back(sf::Vector2f(c.x + std::cos(a0) * rx, c.y + std::sin(a0) * ry), rim);
        tris.emplace_back(sf::Vector2f(c.x + std::cos(a1) * rx, c.y + std::sin(a1) * ry), rim);
    }
}

void addImpactGlow(KivaBoltGeometry& g, sf::Vector2f c, float elapsed, bool red) {
    // Two sine waves of different speed make the glow flicker. The first factor stays between 0.72
    // and 1, and the second multiplies it by 0.8 to 1, so q does not fall below 0.576.
    const float p = 0.86f + 0.14f * std::sin(42.f * elapsed);
    const float q = (0.9f + 0.1f * std::sin(71.f * elapsed + 0.7f)) * p;
    // Under additive blending an alpha of 0 adds nothing, so the ellipses fade out toward the rim
    // without an edge.
    const sf::Color clear(0, 0, 0, 0);
    if (red) {
        // From a small bright core to a wide faint halo. The halo uses p alone and so flickers
        // less than the rest.
        addEllipse(g.triangles, c, 10 * q, 10 * q, 16, scaledAlpha({255, 255, 240}, 255 * q), clear);
        addEllipse(g.triangles, c, 24 * q, 20 * q, 20, scaledAlpha({255, 220, 180}, 220 * q), {255, 90, 50, 0});
        addEllipse(g.triangles, c, 46 * q, 30 * q, 24, scaledAlpha({255, 120, 70}, 170 * q), {255, 50, 30, 0});
        addEllipse(g.triangles, c, 72 * p, 34 * p, 28, scaledAlpha({255, 70, 45}, 95 * p), clear);
    } else {
        addEllipse(g.triangles, c, 12 * q, 12 * q, 16, scaledAlpha({255, 255, 255}, 255 * q), clear);
        addEllipse(g.triangles, c, 28 * q, 22 * q, 20, scaledAlpha({220, 245, 255}, 235 * q), {80, 160, 255, 0});
        addEllipse(g.triangles, c, 52 * q, 32 * q, 24, scaledAlpha({100, 180, 255}, 185 * q), {40, 120, 255, 0});
        addEllipse(g.triangles, c, 82 * p, 36 * p, 28, scaledAlpha({50, 140, 255}, 85 * p), clear);
    }
    const sf::Color ray = red ? scaledAlpha({255, 230, 200}, 180 * q) : scaledAlpha({255, 255, 255}, 200 * q);
    // The ray's colour with no alpha, so the line fades along its length.
    const sf::Color tip = scaledAlpha(ray, 0.f);
    const float len = 18.f * q;
    // Four rays form a flattened cross: at q 1 they reach 18 pixels sideways and 11.7 up and down.
    const std::array<sf::Vector2f, 4> tips = {sf::Vector2f(len, 0.f), sf::Vector2f(0.f, 0.65f * len),
                                              sf::Vector2f(-len, 0.f), sf::Vector2f(0.f, -0.65f * len)};
    for (const sf::Vector2f& t : tips) {
        g.lines.emplace_back(c, ray);
        g.lines.emplace_back(c + t, tip);
    }
}

}  // namespace

void initCombatEffects(KivaCombatEffects& effects, const std::filesystem::path& dataRoot) {
    // The folder must be set and the default presets seen to before the reload, which reads each
    // preset from there once.
    effects.dataRoot = dataRoot;
    ensureDefaultSpellCastPresets(dataRoot);
    ensureBuiltinCombatPresets(dataRoot);
    setEmitterDataRoot(effects.emitter, dataRoot);
    reloadCombatEffects(effects);
}

void reloadCombatEffects(KivaCombatEffects& effects) {
    // Running effects are kept. They find their preset by name every frame, so they take up the
    // new one, or are no longer drawn if it is gone.
    effects.presets.clear();
    if (effects.dataRoot.empty()) return;
    for (const char* name : kCombatPresetNames) {
        std::optional<KivaParticlePreset> found = loadParticlePresetByName(effects.dataRoot, name);
        if (found) effects.presets.emplace(name, std::move(*found));
    }
}

// The two outputs are written only when the name is known; on false they keep what the caller had
// in them.
bool flightParamsForEffectName(std::string_view name, KivaEffectFlight& flight, float& flightSec) {
    for (const KivaFlightKind& kind : kAttackKinds) {
        if (name != kind.name) continue;
        flight = kind.flight;
        flightSec = kind.flightSec;
        return true;
    }
    if (name != kGaze.name) return false;
    flight = kGaze.flight;
    flightSec = kGaze.flightSec;
    return true;
}

// Queues the effect of an attack. With a context the ends are looked up now and stay fixed even if
// the figures move on or vanish; an end that cannot be found is left open, and the draw functions
// look for it every frame.
void startCombatEffectForAttack(KivaCombatEffects& effects, std::int32_t attackerId, std::int32_t targetId,
                                std::int32_t attackType, const KivaEffectPositionContext* context) {
    // Guards the table index: type 3 is entry 0, type 6 is entry 3, "magicshot", and type 8 is the
    // last entry.
    if (attackType < 3 || attackType > 8) return;
    const KivaFlightKind& kind = kAttackKinds[static_cast<std::size_t>(attackType - 3)];
    const KivaParticlePreset* preset = cachedPreset(effects, kind.name);
    if (!preset) return;
    KivaCombatEffect e = newEffect(kind, *preset);
    e.casterId = attackerId;
    e.targetId = targetId;
    const auto fixStart = [&] {
        if (!context || attackerId <= 0) return;
        if (const auto at = casterAnchor(preset->combat_from, attackerId, *context)) {
            e.start = *at;
            e.startFixed = true;
        }
    };
    const auto fixEnd = [&] {
        if (!context || targetId <= 0) return;
        if (const auto at = targetAnchor(preset->combat_to, targetId, *context)) {
            e.end = *at;
            e.endFixed = true;
        }
    };
    switch (kind.flight) {
        case KivaEffectFlight::projectile:
            // The table's times already lie above these minimums, which take effect only if an
            // entry is lowered.
            e.flight_sec = std::max(kind.flightSec, 0.12f);
            fixStart();
            fixEnd();
            break;
        case KivaEffectFlight::bolt:
            e.flight_sec = std::max(kind.flightSec, 0.15f);
            // Type 7 is "red_lightning". Only the lower end is fixed, since a bolt begins at the
            // top edge of the view as it is when drawn.
            e.red = attackType == 7;
            fixEnd();
            break;
        case KivaEffectFlight::area:
        case KivaEffectFlight::gaze:
            // An area effect stays around one point, so the target's position is not needed.
            fixStart();
            break;
    }
    addEffect(effects, std::move(e));
}

// Action 0 sends out three gaze rays side by side and action 1 a storm; other actions do nothing.
// Each ray is an effect of its own and counts toward kMaxCombatEffects.
void startMonsterCombatEffect(KivaCombatEffects& effects, std::int32_t casterId, std::int32_t direction,
                              std::int32_t action) {
    if (action == 0) {
        const KivaParticlePreset* preset = cachedPreset(effects, kGaze.name);
        if (!preset) return;
        for (const float lateral : {-1.f, 0.f, 1.f}) {
            KivaCombatEffect e = newEffect(kGaze, *preset);
            e.casterId = casterId;
            e.direction = direction;
            e.lateral = lateral;
            e.flight_sec = std::max(kGaze.flightSec, 0.12f);
            addEffect(effects, std::move(e));
        }
    } else if (action == 1) {
        // Relies on "fire_storm" being the sixth entry of kAttackKinds; a change of order there
        // must be followed here.
        const KivaFlightKind& storm = kAttackKinds[5];
        const KivaParticlePreset* preset = cachedPreset(effects, storm.name);
        if (!preset) return;
        // No position here: the storm follows its caster live.
        KivaCombatEffect e = newEffect(storm, *preset);
        e.casterId = casterId;
        addEffect(effects, std::move(e));
    }
}

void expireCombatEffects(KivaCombatEffects& effects) {
    std::erase_if(effects.effects, [](const KivaCombatEffect& e) { return e.elapsed >= e.duration_sec; });
}

void updateCombatEffects(KivaCombatEffects& effects, float dt) {
    if (!(dt > 0.f)) return;
    for (KivaCombatEffect& e : effects.effects) {
        // The burst is spawned on the first update, and the draw functions skip the effect until
        // then.
        if (!e.spawned) {
            if (const KivaParticlePreset* preset = cachedPreset(effects, e.name)) {
                takePreset(effects, *preset);
                spawnParticleBurst(effects.emitter, e.particles);
                e.duration_sec = preset->burst_duration_sec;
            }
            // Set even when the preset has gone from the cache, so the spawn is not tried again;
            // the effect then stays without particles and is skipped until it expires.
            e.spawned = true;
        }
        e.elapsed += dt;
        updateParticles(effects.emitter, e.particles, dt, nullptr);
    }
}

void clearCombatEffects(KivaCombatEffects& effects) { effects.effects.clear(); }

// Draws projectiles, storms and gaze rays. An effect whose figure cannot be found is left out for
// this frame only: it keeps ageing and shows again once the figure is back.
void drawCombatEffects(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaPlayfieldDrawContext& c) {
    if (!c.camera) return;
    const KivaEffectPositionContext context = effectPositionContext(c);
    effects.emitter.frameTiming = c.frameTiming;
    for (const KivaCombatEffect& e : effects.effects) {
        if (!e.spawned || e.particles.empty() || e.flight == KivaEffectFlight::bolt) continue;
        const KivaParticlePreset* preset = cachedPreset(effects, e.name);
        if (!preset) continue;
        switch (e.flight) {
            case KivaEffectFlight::projectile: {
                sf::Vector2f from = e.start, to = e.end;
                // If one end is open, both are taken from the figures' present positions, so a
                // fixed end is not mixed with a moving one.
                if (!e.startFixed || !e.endFixed) {
                    const auto a = casterAnchor(preset->combat_from, e.casterId, context);
                    const auto b = targetAnchor(preset->combat_to, e.targetId, context);
                    if (!a || !b) continue;
                    from = *a;
                    to = *b;
                }
                drawFlightEffect(effects, target, *preset, e.particles, from, to, e.elapsed,
                                 std::max(e.flight_sec, 0.12f));
                break;
            }
            case KivaEffectFlight::area: {
                sf::Vector2f centre = e.start;
                if (!e.startFixed) {
                    const auto a = casterAnchor(preset->combat_from, e.casterId, context);
                    if (!a) continue;
                    centre = *a;
                }
                drawAreaEffect(effects, target, *preset, e.particles, centre, e.elapsed);
                break;
            }
            // A gaze has no fixed start: its origin follows the caster, and its end moves along
            // with it.
            case KivaEffectFlight::gaze: {
                const auto a = casterAnchor(preset->combat_from, e.casterId, context);
                if (!a) continue;
                drawGazeEffect(effects, target, *preset, e.particles, *a, e.direction, e.lateral, e.elapsed,
                               e.flight_sec);
                break;
            }
            // Only there to make the switch complete; bolts were skipped at the head of the loop.
            case KivaEffectFlight::bolt:
                break;
        }
    }
    // The timing record is lent for this pass only, so the emitter must not keep the pointer.
    effects.emitter.frameTiming = nullptr;
}

// Draws the bolts alone, the kind drawCombatEffects passes over, so the two can be placed at
// different points of a frame.
void drawProjectiles(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaPlayfieldDrawContext& c) {
    if (!c.camera) return;
    const float viewTop = cameraViewRect(*c.camera, getVisSizeX(), getVisSizeY()).top;
    const KivaEffectPositionContext context = effectPositionContext(c);
    effects.emitter.frameTiming = c.frameTiming;
    for (const KivaCombatEffect& e : effects.effects) {
        if (!e.spawned || e.particles.empty() || e.flight != KivaEffectFlight::bolt) continue;
        const KivaParticlePreset* preset = cachedPreset(effects, e.name);
        if (!preset) continue;
        sf::Vector2f end = e.end;
        if (!e.endFixed) {
            const auto b = targetAnchor(preset->combat_to, e.targetId, context);
            if (!b) continue;
            end = *b;
        }
        // The top takes its x from the end, so the bolt comes straight down from the view's upper
        // edge, however high the target stands.
        drawLightningBolt(effects, target, *preset, e.particles, {end.x, viewTop}, end, e.elapsed, e.red);
    }
    effects.emitter.frameTiming = nullptr;
}

sf::Vector2f gazeEndPoint(sf::Vector2f start, std::int32_t direction, float lateral) {
    // Direction 0 points up the screen and the numbers go clockwise in eighths. Diagonal rays are
    // longer, about 184 pixels against 130.
    static const std::array<sf::Vector2f, 8> kDirections = {
        {{0, -130}, {130, -130}, {130, 0}, {130, 130}, {0, 130}, {-130, 130}, {-130, 0}, {-130, -130}}};
    const int index = ((direction % 8) + 8) % 8;  // a negative direction wraps like the others
    const sf::Vector2f v = kDirections[static_cast<std::size_t>(index)];
    const float len = std::hypot(v.x, v.y);
    // A vector of 30 pixels at right angles to the ray, which sets the three rays of a gaze apart.
    // For direction 2 it is (0, -30), so lateral 1 ends at (130, -30) from the start.
    const sf::Vector2f side = len < 0.01f ? sf::Vector2f(30.f, 0.f) : sf::Vector2f(30.f * v.y / len, -30.f * v.x / len);
    return start + v + side * lateral;
}

// Lists the earlier moments at which copies of the burst are drawn behind the moving one, oldest
// first so that later copies lie over older ones. With the default of 4 steps of 0.048 s, an
// effect 0.1 s old gives 0.004 and 0.052; the other two would lie before the start and are
// dropped.
std::vector<float> motionTrailTimes(const KivaParticlePreset& preset, float elapsed, float flight) {
    int steps = preset.motion_trail_steps;
    float step = preset.motion_trail_step_sec;
    std::vector<float> times;
    if (steps > 0 && step <= 0.f) return times;
    // A preset that sets no steps gets a trail only if it is one of these three.
    if (steps <= 0) {
        if (preset.name != "fireball" && preset.name != "iceball" && preset.name != "fire_gaze") return times;
        steps = 4;
        step = 0.048f;
    }
    if (elapsed <= 0.02f || flight <= 0.f) return times;
    for (int k = steps; k >= 1; --k) {
        const float t = elapsed - static_cast<float>(k) * step;
        if (t > 0.f) times.push_back(t);
    }
    return times;
}

void drawMotionTrail(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaParticlePreset& preset,
                     const KivaParticleList& particles, sf::Vector2f from, sf::Vector2f to, float elapsed,
                     float flight) {
    takePreset(effects, preset);
    // The same particles are drawn again with an earlier time and place; nothing is simulated
    // twice.
    for (const float t : motionTrailTimes(preset, elapsed, flight))
        drawParticles(effects.emitter, target, particles, t, easedPoint(from, to, t, flight), kParticlesAll);
}

void drawFlightEffect(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaParticlePreset& preset,
                      const KivaParticleList& particles, sf::Vector2f from, sf::Vector2f to, float elapsed,
                      float flight) {
    takePreset(effects, preset);
    // The trail goes first so that the burst itself is drawn over it.
    drawMotionTrail(effects, target, preset, particles, from, to, elapsed, flight);
    drawParticles(effects.emitter, target, particles, elapsed, easedPoint(from, to, elapsed, flight), kParticlesAll);
}

void drawAreaEffect(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaParticlePreset& preset,
                    const KivaParticleList& particles, sf::Vector2f centre, float elapsed) {
    takePreset(effects, preset);
    for (const sf::Vector2f& o : kAreaOffsets) {
        // Each copy sways by up to 4 pixels along a diagonal, as x and y take the opposite sign.
        // The offset's x shifts the phase, so the copies do not all move together.
        const float w = 4.f * std::sin(0.04f * o.x + 9.f * elapsed);
        drawParticles(effects.emitter, target, particles, elapsed, {centre.x + o.x + w, centre.y + o.y - w},
                      kParticlesAll);
    }
}

void drawGazeEffect(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaParticlePreset& preset,
                    const KivaParticleList& particles, sf::Vector2f start, std::int32_t direction, float lateral,
                    float elapsed, float flight) {
    drawFlightEffect(effects, target, preset, particles, start, gazeEndPoint(start, direction, lateral), elapsed,
                     std::max(flight, 0.12f));
}

// Draws a bolt in layers: strands and impact glow from one geometry buffer, then particle clouds
// along its length, then core glows at the end.
void drawLightningBolt(KivaCombatEffects& effects, sf::RenderTarget& target, const KivaParticlePreset& preset,
                       const KivaParticleList& particles, sf::Vector2f top, sf::Vector2f end, float elapsed, bool red) {
    takePreset(effects, preset);
    // The whole number changes 32 times a second, and the strands keep their shape in between: 0.5
    // s gives seed 16.
    const auto seed = static_cast<std::uint32_t>(static_cast<std::int32_t>(elapsed * 32.f));
    const sf::Color outer = red ? sf::Color(255, 70, 45, 85) : sf::Color(50, 140, 255, 90);
    const sf::Color core(255, 255, 255, 220);
    KivaBoltGeometry& g = boltGeometry();
    g.lines.clear();
    g.triangles.clear();
    // Seven coloured strands spread 15 pixels to each side at the top and about 5 at the end. Each
    // gets its own seed, or they would all share one shape.
    for (int i = -3; i <= 3; ++i) {
        const auto fi = static_cast<float>(i);
        addStrand(g.lines, {top.x + 5.f * fi, top.y}, {end.x + 1.75f * fi, end.y},
                  seed + 97u * static_cast<std::uint32_t>(i + 3), outer);
    }
    // Five white strands in a narrower bundle inside the coloured ones; the added 500 keeps their
    // seeds apart from the outer ones.
    for (int i = -2; i <= 2; ++i) {
        const auto fi = static_cast<float>(i);
        addStrand(g.lines, {top.x + 3.f * fi, top.y}, {end.x + 0.6f * fi, end.y},
                  seed + 500u + 61u * static_cast<std::uint32_t>(i + 2), core);
    }
    // Adds to both lists, so it has to come before they are drawn.
    addImpactGlow(g, end, elapsed, red);
    const sf::RenderStates additive(sf::BlendAdd);
    int draws = 0;
    if (!g.triangles.empty()) {
        target.draw(g.triangles.data(), g.triangles.size(), sf::Triangles, additive);
        ++draws;
    }
    if (!g.lines.empty()) {
        target.draw(g.lines.data(), g.lines.size(), sf::Lines, additive);
        ++draws;
    }
    // Reports the draw calls made here, two at most however many strands there are.
    if (effects.emitter.frameTiming) addParticleDrawStats(*effects.emitter.frameTiming, 0, draws);

    // Clouds down the bolt, then the impact's core glows.
    std::uint32_t r = 12345u - static_cast<std::uint32_t>(static_cast<std::int32_t>(elapsed * -32.f)) * 1103515245u;
    // Eighteen clouds from the top at t 0 to the end at t 1. The remainder shifts each by about -4
    // to 3.6 pixels sideways, and the sine adds a sway of up to 2.
    for (int k = 0; k <= 17; ++k) {
        const std::uint32_t j = r & 0x7FFFu;
        const float t = static_cast<float>(k) / 17.f;
        const sf::Vector2f at(top.x + (end.x - top.x) * t + static_cast<float>(static_cast<int>(j % 18u) - 9) * 0.45f +
                                  2.f * std::sin(0.9f * static_cast<float>(k) + 30.f * elapsed),
                              top.y + (end.y - top.y) * t);
        // Every fourth cloud shares the same time shift, from 0 to 0.036 s, so neighbours do not
        // look alike.
        drawParticles(effects.emitter, target, particles, elapsed + static_cast<float>(k & 3) * 0.012f, at,
                      kParticlesOuter);
        r += 1460796297u;
    }
    for (const sf::Vector2f& o : kImpactOffsets) {
        // Goes through a signed type because some offsets give a negative sum, and converting a
        // negative float straight to unsigned is undefined.
        const auto mix = static_cast<std::uint32_t>(static_cast<std::int32_t>(3.f * o.x + o.y));
        // A delay step from 0 to 4 that depends on the offset alone, so it is the same in each
        // frame. For (10, 12) the mix is 42 and v is 1, which moves that glow 0.018 s ahead.
        const std::uint32_t v = ((12345u - mix * 12691u) & 0x7FFFu) % 5u;
        drawParticles(effects.emitter, target, particles, elapsed + 0.018f * static_cast<float>(v), end + o,
                      kParticlesCore);
    }
}
