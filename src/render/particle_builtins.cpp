/*
 * Builds the particle presets that ship in code and writes them as ".particle" files into the
 * preset folder. Combat presets start from combatBase and are short bursts with start and target
 * anchors; monster presets start from mobBase and run continuously. Small helpers fill in typical
 * groups, a glow at the centre or scattered sparks, and the preset functions then override single
 * fields, so the helper call has to come before the overrides. The two ensure functions pass the
 * finished lists to writeMissing, where each preset's name becomes its file name.
 */
#include "render/particle_builtins.hpp"

#include <system_error>

namespace fs = std::filesystem;

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

void setColour(KivaParticleGroup& g, Rgb c) {
    g.color_r = c.r;
    g.color_g = c.g;
    g.color_b = c.b;
}

void setWarmColour(KivaParticleGroup& g, Rgb c) {
    g.warm_color_r = c.r;
    g.warm_color_g = c.g;
    g.warm_color_b = c.b;
}

// Shared starting values for the combat presets. The anchors are not set here, so each preset
// built on it ends with a call to setAnchors.
KivaParticlePreset combatBase(const char* name, float burstSec) {
    KivaParticlePreset p = initParticlePreset();
    p.name = name;
    p.burst_duration_sec = burstSec;
    p.atlas_col = 0;
    p.atlas_row = 0;
    p.fade_in_sec = 0.05f;
    p.hold_after_grow_sec = 0.08f;
    p.tail_fade_sec = 0.18f;
    p.far_fade_start_px = 24.f;
    p.far_fade_end_px = 40.f;
    p.outer_hold_alpha_mul = 0.85f;
    p.fade_retreat_mul = 0.5f;
    p.warm_tint_expand_threshold = 0.5f;
    return p;
}

// The two flags record that the anchors were chosen on purpose, so they are raised together with
// the values.
void setAnchors(KivaParticlePreset& p, KivaCombatFrom from, KivaCombatTo to) {
    p.combat_from = from;
    p.combat_to = to;
    p.combat_from_set = p.combat_to_set = true;
}

// Scattered particles between rMin and rMax pixels from the origin. Size at birth is fixed while
// the spread at the peak follows the peak: 0.75 gives a range of 0.2625.
KivaParticleGroup spark(const char* id, int count, float rMin, float rMax, float peak, Rgb colour, float warm,
                        Rgb warmColour) {
    KivaParticleGroup g;
    g.id = id;
    g.emit = KivaParticleEmit::random;
    g.count = count;
    g.radius_min_px = rMin;
    g.radius_max_px = rMax;
    g.size_at_peak = peak;
    setColour(g, colour);
    g.warm_chance = warm;
    setWarmColour(g, warmColour);
    g.size_at_birth = 0.08f;
    g.size_at_birth_range = 0.06f;
    g.size_at_peak_range = 0.35f * peak;
    g.grow_sec = 0.22f;
    g.grow_sec_min = 0.15f;
    g.grow_sec_range = 0.12f;
    g.fade_out_sec = 0.4f;
    g.angle_jitter_deg = 12.f;
    g.max_radius_jitter = 0.25f;
    return g;
}

// A glow on the origin that is born at half its peak size, so 0.65 starts at 0.325. It sets no
// warm colour; a caller that wants one must add it.
KivaParticleGroup glow(const char* id, int count, float peak, Rgb colour) {
    KivaParticleGroup g;
    g.id = id;
    g.emit = KivaParticleEmit::core_glow;
    g.count = count;
    g.size_at_peak = peak;
    setColour(g, colour);
    g.size_at_birth = 0.5f * peak;
    g.grow_sec = 0.18f;
    g.fade_out_sec = 0.35f;
    return g;
}

// The two ball presets share this shape and differ in name, colours and warm chance. The trail's
// four steps of 0.048 seconds add up to 0.192 seconds.
KivaParticlePreset ball(const char* name, Rgb core, Rgb trail, float warm, Rgb warmColour) {
    KivaParticlePreset p = combatBase(name, 0.55f);
    p.hold_after_grow_sec = 0.1f;
    p.far_fade_start_px = 20.f;
    p.far_fade_end_px = 34.f;
    p.outer_hold_alpha_mul = 0.88f;
    p.motion_trail_steps = 4;
    p.motion_trail_step_sec = 0.048f;
    KivaParticleGroup c = glow("core", 4, 0.98f, core);
    // Replaces the 0.49 that glow derived from the peak of 0.98, so the core starts larger.
    c.size_at_birth = 0.58f;
    c.grow_sec = 0.14f;
    c.fade_out_sec = 0.3f;
    KivaParticleGroup t = spark("trail", 12, 4.f, 18.f, 0.48f, trail, warm, warmColour);
    t.size_at_birth = 0.1f;
    t.size_at_birth_range = 0.05f;
    // Overrides the 0.168 that spark derived from 0.48. A later change of the trail's peak will
    // therefore not scale this range.
    t.size_at_peak_range = 0.15f;
    t.grow_sec = 0.18f;
    t.grow_sec_min = 0.14f;
    t.grow_sec_range = 0.1f;
    t.fade_out_sec = 0.38f;
    t.angle_jitter_deg = 8.f;
    t.max_radius_jitter = 0.18f;
    // The groups are copied into the preset, so changes to c or t after this line would be lost.
    p.groups = {c, t};
    setAnchors(p, KivaCombatFrom::figure_center, KivaCombatTo::target_cell);
    return p;
}

KivaParticlePreset magicShot() {
    KivaParticlePreset p = combatBase("magicshot", 0.45f);
    p.atlas_col = 0;
    // Moves to the second atlas row; combatBase chose row 0.
    p.atlas_row = 1;
    KivaParticleGroup star;
    star.id = "star";
    star.emit = KivaParticleEmit::ray_stations;
    // Four rays with a step of 90 degrees make up a full turn, so count and step should change
    // together.
    star.ray_count = 4;
    star.base_angle_deg = 45.f;
    star.angle_step_deg = 90.f;
    star.stations_per_ray = 2;
    star.radius_start_px = 6.f;
    star.radius_step_px = 4.f;
    star.size_at_peak_start = 0.35f;
    star.size_at_peak_step = 0.15f;
    star.grow_sec = 0.15f;
    star.fade_out_sec = 0.3f;
    setColour(star, {170, 210, 255});
    setWarmColour(star, {220, 240, 255});
    // Indices 0 and 2 pick alternate rays of the four, and must stay below ray_count if that is
    // reduced.
    star.warm_ray_indices = {0, 2};
    p.groups = {glow("core", 2, 0.65f, {200, 230, 255}), star};
    setAnchors(p, KivaCombatFrom::figure_center, KivaCombatTo::target_cell);
    return p;
}

// Both lightning presets come from here and differ in name and colours alone.
KivaParticlePreset lightning(const char* name, Rgb flash, Rgb column, Rgb warmColour) {
    KivaParticlePreset p = combatBase(name, 0.65f);
    p.tail_fade_sec = 0.35f;
    KivaParticleGroup c;
    // Filled by hand instead of through spark, so fields not named here, such as grow_sec_min,
    // keep the defaults of the group type.
    c.id = "column";
    c.emit = KivaParticleEmit::random;
    c.count = 32;
    c.radius_min_px = 0.f;
    c.radius_max_px = 20.f;
    // The range is just 4 degrees wide around 90, which makes a narrow column rather than a ring.
    c.angle_min_deg = 88.f;
    c.angle_max_deg = 92.f;
    c.size_at_birth = 0.1f;
    c.size_at_peak = 0.72f;
    c.size_at_peak_range = 0.22f;
    c.grow_sec = 0.08f;
    c.fade_out_sec = 0.32f;
    c.warm_chance = 0.35f;
    c.angle_jitter_deg = 6.f;
    setColour(c, column);
    setWarmColour(c, warmColour);
    p.groups = {glow("flash", 2, 0.72f, flash), c};
    setAnchors(p, KivaCombatFrom::figure_center, KivaCombatTo::target_cell);
    return p;
}

// Two spark groups and no glow: large flames out to 48 pixels and smaller embers out to 64. It
// starts at the caster's cell and has no target.
KivaParticlePreset fireStorm() {
    KivaParticlePreset p = combatBase("fire_storm", 0.85f);
    p.groups = {spark("flames", 32, 8.f, 48.f, 0.75f, {255, 120, 40}, 0.55f, {255, 200, 80}),
                spark("embers", 20, 16.f, 64.f, 0.45f, {255, 80, 30}, 0.4f, {255, 160, 60})};
    setAnchors(p, KivaCombatFrom::caster_cell, KivaCombatTo::none);
    return p;
}

// A small head glow with a short beam of sparks, aimed along the facing instead of at a target
// cell. Its trail covers 3 * 0.042 = 0.126 seconds.
KivaParticlePreset fireGaze() {
    KivaParticlePreset p = combatBase("fire_gaze", 0.5f);
    p.motion_trail_steps = 3;
    p.motion_trail_step_sec = 0.042f;
    p.groups = {glow("head", 2, 0.55f, {255, 180, 80}),
                spark("beam", 10, 2.f, 18.f, 0.4f, {255, 130, 50}, 0.45f, {255, 190, 90})};
    setAnchors(p, KivaCombatFrom::figure_center, KivaCombatTo::facing);
    return p;
}

KivaParticlePreset mobBase(const char* name, const char* blend) {
    KivaParticlePreset p = initParticlePreset();
    p.name = name;
    p.blend = blend;
    // Makes updateMonsterEffects prewarm the effect and feed it through the emission credit. That
    // function then skips its burst timer, so the 60 seconds below play no part there.
    p.continuous = true;
    p.emission_rate = 131.f;
    p.max_particles = 96;
    p.burst_duration_sec = 60.f;
    p.fade_in_sec = 0.025f;
    // Without a hold, particleTop starts the fade as soon as the growth ends.
    p.hold_after_grow_sec = 0.f;
    p.tail_fade_sec = 0.f;
    p.far_fade_start_px = 20.f;
    p.far_fade_end_px = 38.f;
    p.outer_hold_alpha_mul = 1.f;
    // Zero means fading particles keep their distance: the factor 1 - f * 0 stays 1.
    p.fade_retreat_mul = 0.f;
    p.warm_tint_expand_threshold = 0.4f;
    p.atlas_col = 0;
    p.atlas_row = 0;
    // Sizes are multiples of this cell, so a peak of 0.5 is a sprite of 16 pixels. presetReach
    // uses the same value to place the name.
    p.atlas_cell_px = 32;
    p.combat_to = KivaCombatTo::none;
    // The start anchor keeps what initParticlePreset gave it, yet it is marked as set like the
    // target.
    p.combat_from_set = p.combat_to_set = true;
    return p;
}

// Unlike glow, it sets a warm colour and a spread in fade-out time, so that the particles of a
// lasting effect do not all vanish in step.
KivaParticleGroup mobGlow(const char* id, int count, float peak, Rgb colour, Rgb warmColour) {
    KivaParticleGroup g;
    g.id = id;
    g.emit = KivaParticleEmit::core_glow;
    g.count = count;
    g.size_at_birth = 0.55f * peak;
    g.size_at_peak = peak;
    setColour(g, colour);
    setWarmColour(g, warmColour);
    g.grow_sec = 0.16f;
    g.fade_out_sec = 0.38f;
    g.fade_out_sec_range = 0.18f;
    return g;
}

// Here the sizes and their ranges all scale with the peak, unlike in spark. A peak of 0.32 gives
// birth size 0.128 with range 0.0576, and a peak range of 0.0704.
KivaParticleGroup mobSpark(const char* id, int count, float rMin, float rMax, float peak, Rgb colour, float warm,
                           Rgb warmColour) {
    KivaParticleGroup g;
    g.id = id;
    g.emit = KivaParticleEmit::random;
    g.count = count;
    g.radius_min_px = rMin;
    g.radius_max_px = rMax;
    g.size_at_birth = 0.4f * peak;
    g.size_at_birth_range = 0.18f * peak;
    g.size_at_peak = peak;
    g.size_at_peak_range = 0.22f * peak;
    setColour(g, colour);
    g.warm_chance = warm;
    setWarmColour(g, warmColour);
    g.grow_sec = 0.46f;
    g.grow_sec_min = 0.32f;
    g.grow_sec_range = 0.22f;
    g.fade_out_sec = 0.58f;
    g.fade_out_sec_range = 0.28f;
    g.angle_jitter_deg = 18.f;
    g.max_radius_jitter = 0.24f;
    return g;
}

// Errors are dropped on purpose of the signature: create_directories reports into ec instead of
// throwing, and the write result is discarded. A preset that could not be written does not stop
// the others.
void writeMissing(const fs::path& dataRoot, const std::vector<KivaParticlePreset>& presets) {
    const fs::path dir = particlePresetDir(dataRoot);
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The path must match the one hasMonsterEffectPreset builds, preset folder plus name plus
    // ".particle", or the monsters will not find their file.
    for (const KivaParticlePreset& p : presets) (void)writeNewParticlePreset(dir / (p.name + ".particle"), p);
}

}  // namespace

// The names become file names in one folder, so each must be unique here and among the monster
// presets.
std::vector<KivaParticlePreset> builtinCombatPresets() {
    return {ball("fireball", {255, 220, 160}, {255, 140, 60}, 0.3f, {255, 200, 80}),
            ball("iceball", {210, 235, 255}, {180, 220, 255}, 0.18f, {230, 245, 255}),
            magicShot(),
            lightning("lightning", {240, 245, 255}, {55, 130, 255}, {240, 248, 255}),
            lightning("red_lightning", {255, 220, 200}, {255, 55, 35}, {255, 200, 160}),
            fireStorm(),
            fireGaze()};
}

// The number in each name is the monster's particle value: particle 12 looks for "mob_12" through
// mobPresetName. Each preset has a glow and two spark groups, and the fields set here replace
// those from mobBase.
std::vector<KivaParticlePreset> builtinMobPresets() {
    KivaParticlePreset m11 = mobBase("mob_11", "add");
    m11.groups = {mobGlow("core", 2, 0.38f, {255, 150, 55}, {255, 205, 110}),
                  mobSpark("sparks", 28, 2.f, 16.f, 0.32f, {255, 130, 40}, 0.45f, {255, 190, 85}),
                  mobSpark("haze", 8, 8.f, 24.f, 0.2f, {210, 90, 190}, 0.28f, {230, 130, 210})};
    KivaParticlePreset m12 = mobBase("mob_12", "alpha");
    m12.max_particles = 88;
    m12.far_fade_start_px = 24.f;
    m12.far_fade_end_px = 44.f;
    m12.groups = {mobGlow("glow", 3, 0.72f, {255, 185, 75}, {255, 230, 120}),
                  mobSpark("flare", 22, 4.f, 22.f, 0.55f, {255, 200, 65}, 0.52f, {255, 235, 125}),
                  mobSpark("mist", 6, 12.f, 28.f, 0.34f, {255, 215, 90}, 0.32f, {255, 245, 150})};
    KivaParticlePreset m13 = mobBase("mob_13", "alpha");
    m13.atlas_col = 1;
    m13.atlas_row = 2;
    m13.max_particles = 104;
    m13.far_fade_start_px = 26.f;
    m13.far_fade_end_px = 48.f;
    // The largest of the three: the "fire" group reaches 26 * 1.24 + 0.78 * 16 = 44.72 pixels, so
    // its name label sits higher than that of the other two.
    m13.groups = {mobGlow("flame", 3, 1.05f, {255, 75, 35}, {255, 140, 55}),
                  mobSpark("fire", 24, 6.f, 26.f, 0.78f, {255, 95, 38}, 0.5f, {255, 155, 65}),
                  mobSpark("embers", 10, 3.f, 16.f, 0.48f, {225, 45, 28}, 0.38f, {255, 115, 48})};
    return {m11, m12, m13};
}

void ensureBuiltinCombatPresets(const fs::path& dataRoot) { writeMissing(dataRoot, builtinCombatPresets()); }

// Called by initMonsterEffects when the data folder changes, before sync looks for the files.
void ensureBuiltinMobPresets(const fs::path& dataRoot) { writeMissing(dataRoot, builtinMobPresets()); }
