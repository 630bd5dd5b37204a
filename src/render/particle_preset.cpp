/*
 * Reads and writes particle presets as key=value text and keeps them as files in the preset
 * folder. Reading walks the text line by line and hands each pair to setParticlePresetKey, which
 * fills the preset until the first "[group]" line and from then on the newest group. Writing emits
 * the same keys, preset keys first and groups after, so the two sides must be kept in step key by
 * key. Lookup by name takes the first usable file whose stem starts with that name. The spell cast
 * presets are built in code and written only where no entry of their name exists.
 */
#include "render/particle_preset.hpp"

#include "base/line_text.hpp"
#include "base/text_util.hpp"
#include "platform/atomic_file.hpp"
#include "ui/model/profile_values.hpp"

#include <algorithm>
#include <iostream>
#include <limits>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The clamp comes after the fallback, so the stored value lies in lo..hi either way. With
// emission_rate, 900 is stored as 500 and a value that does not parse as 60.
void setFloat(float& field, std::string_view value, float fallback, float lo, float hi) {
    float v = 0.f;
    if (!readLeadingFloat(value, v)) v = fallback;
    field = std::clamp(v, lo, hi);
}

// Parses straight into the field and overwrites it on failure, so an unreadable value resets the
// field instead of leaving an earlier one standing. There is no range here: negative or huge
// numbers pass through, and the code that uses them has to cope.
void setFloat(float& field, std::string_view value, float fallback) {
    if (!readLeadingFloat(value, field)) field = fallback;
}

// Without explicit bounds the range is the whole of int32, so the clamp changes nothing.
void setInt(std::int32_t& field, std::string_view value, std::int32_t fallback,
            std::int32_t lo = std::numeric_limits<std::int32_t>::min(),
            std::int32_t hi = std::numeric_limits<std::int32_t>::max()) {
    int v = 0;
    if (!readLeadingInt(value, v)) v = fallback;
    field = std::clamp<std::int32_t>(v, lo, hi);
}

// Goes through a 32-bit value so that the clamp comes before the narrowing: 300 ends as 255, where
// a direct cast would wrap it to 44.
void setByte(std::uint8_t& field, std::string_view value, std::uint8_t fallback) {
    std::int32_t v = fallback;
    setInt(v, value, fallback, 0, 255);
    field = static_cast<std::uint8_t>(v);
}

// The match is exact and case-sensitive. Every other text, "True" and an empty value included,
// reads as false, so a group with a bare "enabled=" is switched off.
bool parsePresetBool(std::string_view value) {
    return value == "1" || value == "true" || value == "yes" || value == "on";
}

// Empty pieces are dropped, so "1,,2," gives {1, 2}, while a piece that is no number becomes index
// 0. The list stops at kMaxParticlesPerEffect entries, which bounds what a long line can allocate.
std::vector<std::int32_t> parseIndexList(std::string_view value) {
    std::vector<std::int32_t> out;
    std::size_t start = 0;
    // start may equal the size, which is still a valid substr position; it happens after a
    // trailing comma and for an empty value. Once the last piece is taken, start is size + 1 and
    // the loop ends.
    while (start <= value.size() && out.size() < kMaxParticlesPerEffect) {
        std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) comma = value.size();
        const std::string_view piece = trimmedView(value.substr(start, comma - start));
        if (!piece.empty()) {
            std::int32_t v = 0;
            setInt(v, piece, 0);
            out.push_back(v);
        }
        start = comma + 1;
    }
    return out;
}

// Returns whether the key is a preset key. The number fallbacks are literals of their own, not
// read from the struct, so changing a default in KivaParticlePreset does not change what an
// unreadable value becomes here.
bool setPresetKey(KivaParticlePreset& p, std::string_view key, std::string_view value) {
    if (key == "v" || key == "version")
        setInt(p.version, value, 1);
    else if (key == "name")
        p.name = std::string(value);
    else if (key == "atlas")
        p.atlas = std::string(value);
    else if (key == "atlas_col")
        setInt(p.atlas_col, value, 0);
    else if (key == "atlas_row")
        setInt(p.atlas_row, value, 0);
    else if (key == "atlas_cell_px")
        setInt(p.atlas_cell_px, value, 32);
    else if (key == "blend")
        p.blend = std::string(value);
    else if (key == "burst_mode")
        p.continuous = value == "continuous";
    else if (key == "emission_rate")
        setFloat(p.emission_rate, value, 60.f, 1.f, 500.f);
    else if (key == "max_particles")
        setInt(p.max_particles, value, 64, 4, 500);
    else if (key == "burst_duration_sec")
        setFloat(p.burst_duration_sec, value, 2.625f);
    else if (key == "fade_in_sec")
        setFloat(p.fade_in_sec, value, 0.12f);
    else if (key == "hold_after_grow_sec")
        setFloat(p.hold_after_grow_sec, value, 0.55f);
    else if (key == "tail_fade_sec")
        setFloat(p.tail_fade_sec, value, 0.45f);
    else if (key == "far_fade_start_px")
        setFloat(p.far_fade_start_px, value, 30.f);
    else if (key == "far_fade_end_px")
        setFloat(p.far_fade_end_px, value, 40.f);
    else if (key == "outer_hold_alpha_mul")
        setFloat(p.outer_hold_alpha_mul, value, 0.72f);
    else if (key == "fade_retreat_mul")
        setFloat(p.fade_retreat_mul, value, 0.92f);
    else if (key == "warm_tint_expand_threshold")
        setFloat(p.warm_tint_expand_threshold, value, 0.55f);
    else if (key == "motion_trail_steps")
        setInt(p.motion_trail_steps, value, 0, 0, 16);
    else if (key == "motion_trail_step_sec")
        setFloat(p.motion_trail_step_sec, value, 0.048f, 0.001f, 0.5f);
    else if (key == "combat_from") {
        // A word that is not known still counts as a choice: it selects figure_center and raises
        // the flag, which keeps applyCombatAnchorDefaults from replacing it.
        p.combat_from = value == "caster_cell" ? KivaCombatFrom::caster_cell : KivaCombatFrom::figure_center;
        p.combat_from_set = true;
    } else if (key == "combat_to") {
        // Unknown words end at target_cell, the same value that combatToName falls back to when
        // writing.
        p.combat_to = value == "none"                   ? KivaCombatTo::none
                      : value == "facing"               ? KivaCombatTo::facing
                      : value == "target_figure_center" ? KivaCombatTo::target_figure_center
                                                        : KivaCombatTo::target_cell;
        p.combat_to_set = true;
    } else if (key == "archived")
        p.archived = parsePresetBool(value);
    else
        return false;
    return true;
}

bool setGroupKey(KivaParticleGroup& g, std::string_view key, std::string_view value) {
    // A default group supplies the fallbacks, so an unreadable number returns to the struct's own
    // default, and a default changed there is followed here. Only the colour bytes are held to a
    // range; counts and sizes are taken as written and guarded where particles are spawned and
    // drawn.
    const KivaParticleGroup d;
    if (key == "id")
        g.id = std::string(value);
    else if (key == "enabled")
        g.enabled = parsePresetBool(value);
    else if (key == "emit")
        g.emit = value == "ray_stations" ? KivaParticleEmit::ray_stations
                 : value == "core_glow"  ? KivaParticleEmit::core_glow
                                         : KivaParticleEmit::random;
    else if (key == "count")
        setInt(g.count, value, d.count);
    else if (key == "ray_count")
        setInt(g.ray_count, value, d.ray_count);
    else if (key == "base_angle_deg")
        setFloat(g.base_angle_deg, value, d.base_angle_deg);
    else if (key == "angle_step_deg")
        setFloat(g.angle_step_deg, value, d.angle_step_deg);
    else if (key == "stations_per_ray")
        setInt(g.stations_per_ray, value, d.stations_per_ray);
    else if (key == "radius_start_px")
        setFloat(g.radius_start_px, value, d.radius_start_px);
    else if (key == "radius_step_px")
        setFloat(g.radius_step_px, value, d.radius_step_px);
    else if (key == "warm_ray_indices")
        g.warm_ray_indices = parseIndexList(value);
    else if (key == "radius_min_px")
        setFloat(g.radius_min_px, value, d.radius_min_px);
    else if (key == "radius_max_px")
        setFloat(g.radius_max_px, value, d.radius_max_px);
    else if (key == "angle_min_deg")
        setFloat(g.angle_min_deg, value, d.angle_min_deg);
    else if (key == "angle_max_deg")
        setFloat(g.angle_max_deg, value, d.angle_max_deg);
    else if (key == "warm_chance")
        setFloat(g.warm_chance, value, d.warm_chance);
    else if (key == "grow_sec")
        setFloat(g.grow_sec, value, d.grow_sec);
    else if (key == "grow_sec_min")
        setFloat(g.grow_sec_min, value, d.grow_sec_min);
    else if (key == "grow_sec_range")
        setFloat(g.grow_sec_range, value, d.grow_sec_range);
    else if (key == "fade_out_sec")
        setFloat(g.fade_out_sec, value, d.fade_out_sec);
    else if (key == "fade_out_sec_range")
        setFloat(g.fade_out_sec_range, value, d.fade_out_sec_range);
    else if (key == "start_delay_sec")
        setFloat(g.start_delay_sec, value, d.start_delay_sec);
    else if (key == "size_at_birth")
        setFloat(g.size_at_birth, value, d.size_at_birth);
    else if (key == "size_at_birth_range")
        setFloat(g.size_at_birth_range, value, d.size_at_birth_range);
    else if (key == "size_at_peak")
        setFloat(g.size_at_peak, value, d.size_at_peak);
    else if (key == "size_at_peak_start")
        setFloat(g.size_at_peak_start, value, d.size_at_peak_start);
    else if (key == "size_at_peak_step")
        setFloat(g.size_at_peak_step, value, d.size_at_peak_step);
    else if (key == "size_at_peak_range")
        setFloat(g.size_at_peak_range, value, d.size_at_peak_range);
    else if (key == "color_r")
        setByte(g.color_r, value, d.color_r);
    else if (key == "color_g")
        setByte(g.color_g, value, d.color_g);
    else if (key == "color_b")
        setByte(g.color_b, value, d.color_b);
    else if (key == "warm_color_r")
        setByte(g.warm_color_r, value, d.warm_color_r);
    else if (key == "warm_color_g")
        setByte(g.warm_color_g, value, d.warm_color_g);
    else if (key == "warm_color_b")
        setByte(g.warm_color_b, value, d.warm_color_b);
    else if (key == "angle_jitter_deg")
        setFloat(g.angle_jitter_deg, value, d.angle_jitter_deg);
    else if (key == "max_radius_jitter")
        setFloat(g.max_radius_jitter, value, d.max_radius_jitter);
    else
        return false;
    return true;
}

// The combat presets' anchors by preset name, for files that name none.
void applyCombatAnchorDefaults(KivaParticlePreset& p) {
    // Left unset on purpose of the branches below: each one either assigns both or returns before
    // they are read.
    KivaCombatFrom from;
    KivaCombatTo to;
    const std::string& n = p.name;
    if (n == "fire_storm") {
        from = KivaCombatFrom::caster_cell;
        to = KivaCombatTo::none;
    } else if (n == "fire_gaze") {
        from = KivaCombatFrom::figure_center;
        to = KivaCombatTo::facing;
    } else if (n == "fireball" || n == "iceball" || n == "magicshot" || n == "lightning" || n == "red_lightning") {
        from = KivaCombatFrom::figure_center;
        to = KivaCombatTo::target_cell;
    } else {
        // Other presets keep what the file gave them, or the struct defaults where it gave
        // nothing.
        return;
    }
    // The two anchors are judged separately. A "fire_storm" file that names only combat_to keeps
    // that one and still gets caster_cell as its start. The flags are not raised here, so they go
    // on telling what the text itself named.
    if (!p.combat_from_set) p.combat_from = from;
    if (!p.combat_to_set) p.combat_to = to;
}

// The particles one burst of the preset asks for (groups are capped, so the
// sum stays far inside a double's exact range).
double askedParticles(const KivaParticlePreset& p) {
    // Sums in double because ray_count times stations_per_ray can exceed int32: 100000 rays of
    // 100000 stations are ten billion. Negative counts add zero, matching the burst loops, which
    // emit nothing for them.
    double n = 0;
    for (const KivaParticleGroup& g : p.groups) {
        if (!g.enabled) continue;
        if (g.emit == KivaParticleEmit::ray_stations)
            n += static_cast<double>(std::max(g.ray_count, 0)) * std::max(g.stations_per_ray, 0);
        else
            n += std::max(g.count, 0);
    }
    return n;
}

// Text values stay on their line: control characters would start new keys.
std::string trimmedLine(std::string_view text) { return std::string(trimmedView(oneLine(text))); }

// These words must equal the ones setGroupKey compares against. The default branch answers
// "random", which is also what the parser makes of a word it does not know.
const char* emitName(KivaParticleEmit e) {
    switch (e) {
        case KivaParticleEmit::ray_stations:
            return "ray_stations";
        case KivaParticleEmit::core_glow:
            return "core_glow";
        default:
            return "random";
    }
}

const char* combatFromName(KivaCombatFrom f) {
    return f == KivaCombatFrom::caster_cell ? "caster_cell" : "figure_center";
}

// The counterpart of the combat_to branch in setPresetKey; a new enum value needs a word in both,
// or it is saved and read back as target_cell.
const char* combatToName(KivaCombatTo t) {
    switch (t) {
        case KivaCombatTo::none:
            return "none";
        case KivaCombatTo::facing:
            return "facing";
        case KivaCombatTo::target_figure_center:
            return "target_figure_center";
        default:
            return "target_cell";
    }
}

// Overloads pick the format by field type. Callers wrap plain C strings in std::string_view
// because a const char* converts to bool more readily than to a string_view, and the line would
// then read "1" instead of the word.
void line(std::ostream& out, const char* key, std::string_view value) { out << key << '=' << value << '\n'; }
void line(std::ostream& out, const char* key, float value) { line(out, key, formatUiFloat(value)); }
void line(std::ostream& out, const char* key, std::int32_t value) { out << key << '=' << value << '\n'; }
// Widened to int32 because a stream prints an 8-bit value as a character: 65 would come out as
// "A".
void line(std::ostream& out, const char* key, std::uint8_t value) { line(out, key, static_cast<std::int32_t>(value)); }
// The explicit string_view matters here too: a bare "1" or "0" would choose this same overload and
// call itself without end.
void line(std::ostream& out, const char* key, bool value) { line(out, key, std::string_view(value ? "1" : "0")); }

}  // namespace

KivaParticlePreset initParticlePreset() { return KivaParticlePreset{}; }

// The group pointer alone decides which key set applies. A preset key such as "name" that stands
// below a "[group]" line therefore reaches setGroupKey, is not known there and is dropped without
// a message.
void setParticlePresetKey(KivaParticlePreset& preset, KivaParticleGroup* group, std::string_view key,
                          std::string_view value) {
    if (group)
        (void)setGroupKey(*group, key, value);
    else
        (void)setPresetKey(preset, key, value);
}

// An unreadable file and a text without groups both give nullopt, so a caller cannot tell them
// apart from the result.
std::optional<KivaParticlePreset> loadParticlePreset(const fs::path& path) {
    std::string text;
    if (!readFileToString(path, text)) return std::nullopt;
    return readParticlePresetText(text, path.filename().string());
}

std::optional<KivaParticlePreset> readParticlePresetText(std::string_view text, std::string_view fileName) {
    // A byte-order mark from a text editor would hide the first key.
    std::string_view rest(text);
    // substr shortens itself to what is there, so a text of fewer than three bytes just fails the
    // comparison.
    if (rest.substr(0, kBom.size()) == kBom) rest.remove_prefix(kBom.size());

    KivaParticlePreset preset = initParticlePreset();
    // Points into preset.groups. Growing the vector may move its elements, so the pointer is taken
    // anew after each emplace_back below.
    KivaParticleGroup* group = nullptr;
    bool skipping = false;  // past the group cap: the rest of the file
    while (!rest.empty() && !skipping) {
        std::size_t eol = rest.find('\n');
        std::string_view raw = rest.substr(0, eol);
        // The line is cut off before it is looked at, so each continue below has already moved on.
        // A last line without a newline leaves rest empty and ends the loop.
        rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
        // Files with CRLF line ends keep a '\r' after the split at '\n'.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view l = trimmedView(raw);
        // A '#' starts a comment only at the front of a line; further on it belongs to the value.
        if (l.empty() || l.front() == '#') continue;
        if (l == "[group]") {
            // The 65th "[group]" ends the reading. Going on would apply its keys to the 64th
            // group, since group still points there. As the loop stops, the message appears once
            // per text.
            if (preset.groups.size() >= kMaxParticleGroups) {
                std::cerr << "particle preset " << fileName << ": more than " << kMaxParticleGroups
                          << " groups; the rest are skipped\n";
                skipping = true;
                continue;
            }
            preset.groups.emplace_back();
            group = &preset.groups.back();
            continue;
        }
        // Only the first '=' splits, so "name=a=b" gives the name "a=b". Lines without one are
        // ignored.
        const std::size_t eq = l.find('=');
        if (eq == std::string_view::npos) continue;
        setParticlePresetKey(preset, group, trimmedView(l.substr(0, eq)), trimmedView(l.substr(eq + 1)));
    }
    // A preset needs at least one group, though a disabled one is enough. This also turns away an
    // empty text.
    if (preset.groups.empty()) return std::nullopt;
    // Only a message: the groups stay as they were read, and the burst loops stop at the cap by
    // themselves. Forty rays of 30 stations ask for 1200 particles and trigger it.
    if (askedParticles(preset) > static_cast<double>(kMaxParticlesPerEffect))
        std::cerr << "particle preset " << fileName << ": its groups ask for more than " << kMaxParticlesPerEffect
                  << " particles; an effect holds no more\n";
    // Must follow the loop, because the name it goes by may stand below the anchor keys. It uses
    // the name key from the text, not the file name.
    applyCombatAnchorDefaults(preset);
    return preset;
}

// Writes each field, also those the group's emit kind does not use, so changing the kind later
// finds the other settings intact. A field added to KivaParticleGroup needs a line here and a
// branch in setGroupKey to survive a save and reload.
void writeParticleGroup(std::ostream& out, const KivaParticleGroup& g) {
    out << "[group]\n";
    line(out, "id", trimmedLine(g.id));
    line(out, "enabled", g.enabled);
    line(out, "emit", std::string_view(emitName(g.emit)));
    line(out, "count", g.count);
    line(out, "ray_count", g.ray_count);
    line(out, "base_angle_deg", g.base_angle_deg);
    line(out, "angle_step_deg", g.angle_step_deg);
    line(out, "stations_per_ray", g.stations_per_ray);
    line(out, "radius_start_px", g.radius_start_px);
    line(out, "radius_step_px", g.radius_step_px);
    // Joined as parseIndexList splits it: {1, 2} becomes "1,2", and an empty list leaves an empty
    // value that reads back as an empty list.
    std::string indices;
    for (std::size_t i = 0; i < g.warm_ray_indices.size(); ++i) {
        if (i) indices += ',';
        indices += std::to_string(g.warm_ray_indices[i]);
    }
    line(out, "warm_ray_indices", indices);
    line(out, "radius_min_px", g.radius_min_px);
    line(out, "radius_max_px", g.radius_max_px);
    line(out, "angle_min_deg", g.angle_min_deg);
    line(out, "angle_max_deg", g.angle_max_deg);
    line(out, "warm_chance", g.warm_chance);
    line(out, "grow_sec", g.grow_sec);
    line(out, "grow_sec_min", g.grow_sec_min);
    line(out, "grow_sec_range", g.grow_sec_range);
    line(out, "fade_out_sec", g.fade_out_sec);
    line(out, "fade_out_sec_range", g.fade_out_sec_range);
    line(out, "start_delay_sec", g.start_delay_sec);
    line(out, "size_at_birth", g.size_at_birth);
    line(out, "size_at_birth_range", g.size_at_birth_range);
    line(out, "size_at_peak", g.size_at_peak);
    line(out, "size_at_peak_start", g.size_at_peak_start);
    line(out, "size_at_peak_step", g.size_at_peak_step);
    line(out, "size_at_peak_range", g.size_at_peak_range);
    line(out, "color_r", g.color_r);
    line(out, "color_g", g.color_g);
    line(out, "color_b", g.color_b);
    line(out, "warm_color_r", g.warm_color_r);
    line(out, "warm_color_g", g.warm_color_g);
    line(out, "warm_color_b", g.warm_color_b);
    line(out, "angle_jitter_deg", g.angle_jitter_deg);
    line(out, "max_radius_jitter", g.max_radius_jitter);
}

bool writeParticlePreset(const fs::path& path, const KivaParticlePreset& p) {
    return writeFileAtomic(path, particlePresetText(p));
}

std::string particlePresetText(const KivaParticlePreset& p) {
    std::ostringstream out;
    // The reader skips this line as a comment and takes the version from the "v" key.
    out << "# kiva particle preset v" << p.version << '\n';
    line(out, "v", p.version);
    line(out, "name", trimmedLine(p.name));
    line(out, "atlas", trimmedLine(p.atlas));
    line(out, "atlas_col", p.atlas_col);
    line(out, "atlas_row", p.atlas_row);
    line(out, "atlas_cell_px", p.atlas_cell_px);
    line(out, "blend", trimmedLine(p.blend));
    line(out, "burst_mode", std::string_view(p.continuous ? "continuous" : "burst"));
    line(out, "emission_rate", p.emission_rate);
    line(out, "max_particles", p.max_particles);
    line(out, "burst_duration_sec", p.burst_duration_sec);
    line(out, "fade_in_sec", p.fade_in_sec);
    line(out, "hold_after_grow_sec", p.hold_after_grow_sec);
    line(out, "tail_fade_sec", p.tail_fade_sec);
    line(out, "far_fade_start_px", p.far_fade_start_px);
    line(out, "far_fade_end_px", p.far_fade_end_px);
    line(out, "outer_hold_alpha_mul", p.outer_hold_alpha_mul);
    line(out, "fade_retreat_mul", p.fade_retreat_mul);
    line(out, "warm_tint_expand_threshold", p.warm_tint_expand_threshold);
    line(out, "motion_trail_steps", p.motion_trail_steps);
    line(out, "motion_trail_step_sec", p.motion_trail_step_sec);
    // Both anchors are written whether or not they were set. Reading the text back therefore marks
    // them as set, and the defaults by preset name no longer apply.
    line(out, "combat_from", std::string_view(combatFromName(p.combat_from)));
    line(out, "combat_to", std::string_view(combatToName(p.combat_to)));
    line(out, "archived", p.archived);
    // Groups have to come last, since after the first "[group]" line the reader no longer accepts
    // preset keys.
    for (const KivaParticleGroup& g : p.groups) writeParticleGroup(out, g);
    return out.str();
}

fs::path particlePresetDir(const fs::path& dataRoot) { return dataRoot / "tga" / "particles" / "presets"; }

namespace {

// The regular ".particle" files directly in the folder, by stem, sorted
// byte-wise. Entries that cannot be stated are passed over as missing, so a
// bad entry never breaks a lookup that runs every frame.
std::vector<std::string> presetStems(const fs::path& dataRoot) {
    std::vector<std::string> stems;
    const fs::path dir = particlePresetDir(dataRoot);
    std::error_code ec;
    // A missing folder counts as an empty one.
    if (!fs::is_directory(dir, ec) || ec) return stems;
    fs::directory_iterator it(dir, ec);
    // Steps with increment(ec) because ++ throws on an error; here a failed step ends the listing
    // with what was found so far.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        // Case-sensitive. It also leaves out the "x.particle.new" files of writeNewParticlePreset,
        // whose extension is ".new".
        if (p.extension() != ".particle") continue;
        std::error_code statEc;
        if (!it->is_regular_file(statEc) || statEc) continue;
        stems.push_back(p.stem().string());
    }
    // Directory order is unspecified; sorting makes the prefix lookup in loadParticlePresetByName
    // give the same answer each time.
    std::sort(stems.begin(), stems.end());
    return stems;
}

}  // namespace

// Matches by prefix in sorted order. "spell_cast" meets spell_cast before spell_cast2, because a
// shorter stem sorts ahead of one that extends it. A file that fails to load or is archived is
// passed over, so with spell_cast archived the same request yields spell_cast2. The folder is read
// again on each call.
std::optional<KivaParticlePreset> loadParticlePresetByName(const fs::path& dataRoot, std::string_view name) {
    // An empty name is a prefix of every stem and would pick whichever file sorts first.
    if (name.empty()) return std::nullopt;
    const fs::path dir = particlePresetDir(dataRoot);
    for (const std::string& stem : presetStems(dataRoot)) {
        if (stem.compare(0, name.size(), name) != 0) continue;
        auto preset = loadParticlePreset(dir / (stem + ".particle"));
        if (preset && !preset->archived) return preset;
    }
    return std::nullopt;
}

std::vector<std::string> listParticlePresets(const fs::path& dataRoot) { return presetStems(dataRoot); }

// One burst gives 74 particles: 4 rays of 5 stations, 28 scattered, 18 inner and 8 core.
// max_particles, 64 by default, does not cut this, as it limits only continuous emission.
KivaParticlePreset makeDefaultSpellCastPreset() {
    KivaParticlePreset p = initParticlePreset();
    p.name = "spell_cast";
    p.atlas_col = 0;
    p.atlas_row = 1;

    KivaParticleGroup rays;
    rays.id = "rays";
    rays.emit = KivaParticleEmit::ray_stations;
    // Not the number of rays, which comes from ray_count. For this kind, count is only the group's
    // weight when a continuous preset picks a group.
    rays.count = 1;
    // Rays are counted from 0, so with the default angles these are the ones at 135 and 225
    // degrees.
    rays.warm_ray_indices = {1, 2};

    // The positive growRange passed by both callers makes growth run from growMin to growMin +
    // growRange, 0.78 to 0.90 s for scatter, in place of the fixed grow_sec.
    auto scatterLike = [](const char* id, int count, float rMin, float rMax, float warm, float growMin, float growRange,
                          std::uint8_t red) {
        KivaParticleGroup g;
        g.id = id;
        g.emit = KivaParticleEmit::random;
        g.count = count;
        g.radius_min_px = rMin;
        g.radius_max_px = rMax;
        g.warm_chance = warm;
        g.grow_sec_min = growMin;
        g.grow_sec_range = growRange;
        g.size_at_birth = 0.08f;
        g.size_at_birth_range = 0.06f;
        g.size_at_peak_range = 0.4f;
        g.color_r = red;
        return g;
    };
    KivaParticleGroup scatter = scatterLike("scatter", 28, 16.f, 34.f, 0.22f, 0.78f, 0.12f, 220);
    scatter.warm_color_r = 255;
    scatter.warm_color_g = 200;
    scatter.warm_color_b = 150;
    KivaParticleGroup inner = scatterLike("inner", 18, 5.f, 21.f, 0.15f, 0.72f, 0.18f, 240);

    KivaParticleGroup core;
    core.id = "core";
    core.emit = KivaParticleEmit::core_glow;
    core.count = 8;
    core.grow_sec_min = 0.42f;
    core.grow_sec_range = 0.12f;
    core.fade_out_sec = 1.55f;
    core.fade_out_sec_range = 0.35f;
    core.size_at_birth = 0.35f;
    // Sizes are in atlas cells: 1.8 at 32 pixels per cell is 57.6 pixels, before the random part
    // of up to 0.5 more.
    core.size_at_peak = 1.8f;
    core.size_at_peak_range = 0.5f;
    core.color_r = core.color_g = core.color_b = 255;

    p.groups = {rays, scatter, inner, core};
    return p;
}

// False means either that an entry was already there or that writing failed.
bool writeNewParticlePreset(const fs::path& path, const KivaParticlePreset& preset) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link also counts as an existing
    // entry.
    if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) return false;  // also unstatable ones
    // Written beside the target, then linked in: the link fails rather than
    // replace a file that appeared in the meantime.
    fs::path tmp = path;
    tmp += ".new";
    if (!writeParticlePreset(tmp, preset)) return false;
    fs::create_hard_link(tmp, path, ec);
    std::error_code rmEc;
    // The link failed though the name is still free, so the cause is not a file that came first.
    // If the name has been taken meanwhile, the temporary copy is dropped below and the result is
    // false.
    if (ec && fs::symlink_status(path, rmEc).type() == fs::file_type::not_found) {
        fs::rename(tmp, path, ec);  // a file system without hard links
        return !ec;
    }
    // After a successful link both names lead to the same data, so removing this one leaves the
    // preset in place. The separate error code keeps the link's result for the return value.
    fs::remove(tmp, rmEc);
    return !ec;
}

// Errors are not reported: if the folder cannot be made, the writes fail and their results are
// ignored.
void ensureDefaultSpellCastPresets(const fs::path& dataRoot) {
    const fs::path dir = particlePresetDir(dataRoot);
    std::error_code ec;
    fs::create_directories(dir, ec);
    (void)writeNewParticlePreset(dir / "spell_cast.particle", makeDefaultSpellCastPreset());

    constexpr float k = 0.6666667f;
    KivaParticlePreset small = makeDefaultSpellCastPreset();
    small.name = "spell_cast2";
    // The far fade shrinks with the radii, from 30..40 pixels to about 20..26.7, so it sets in at
    // the same relative distance.
    small.far_fade_start_px *= k;
    small.far_fade_end_px *= k;
    // With zero, placeParticle no longer pulls fading particles back, and they fade where they
    // stand.
    small.fade_retreat_mul = 0.f;
    for (KivaParticleGroup& g : small.groups) {
        // Lists the group's lengths and sizes only; times, angles and colours stay as in the
        // full-size preset. max_radius_jitter is a factor on the radius and needs no scaling. A
        // new length field has to be added here to shrink too.
        for (float* f : {&g.radius_start_px, &g.radius_step_px, &g.radius_min_px, &g.radius_max_px, &g.size_at_birth,
                         &g.size_at_birth_range, &g.size_at_peak, &g.size_at_peak_start, &g.size_at_peak_step,
                         &g.size_at_peak_range})
            *f *= k;
    }
    (void)writeNewParticlePreset(dir / "spell_cast2.particle", small);
}
