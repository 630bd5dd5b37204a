#pragma once
// Particle presets: one particle effect as an editable text file (".particle"
// in tga/particles/presets under the data root). The effect systems and the
// particle editor read and write them through here; presets are plain values
// and every owner keeps its own copy.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// A preset file may ask for anything; what reaches the effects is held to
// these, with a line on the error stream when a file asks for more.
inline constexpr std::size_t kMaxParticleGroups = 64;        // groups per preset; later ones are skipped
inline constexpr std::size_t kMaxParticlesPerEffect = 1024;  // particles one effect holds at a time

enum class KivaParticleEmit : std::int32_t { ray_stations = 0, random = 1, core_glow = 2 };
enum class KivaCombatFrom : std::uint8_t { figure_center = 0, caster_cell = 1 };
enum class KivaCombatTo : std::uint8_t { none = 0, facing = 1, target_figure_center = 2, target_cell = 3 };

struct KivaParticleGroup {
    std::string id;
    bool enabled = true;
    KivaParticleEmit emit = KivaParticleEmit::random;
    std::int32_t count = 1;
    std::int32_t ray_count = 4;
    float base_angle_deg = 45.f;
    float angle_step_deg = 90.f;
    std::int32_t stations_per_ray = 5;
    float radius_start_px = 34.f;
    float radius_step_px = 2.f;
    std::vector<std::int32_t> warm_ray_indices;
    float radius_min_px = 16.f;
    float radius_max_px = 34.f;
    float angle_min_deg = 0.f;
    float angle_max_deg = 360.f;
    float warm_chance = 0.f;
    float grow_sec = 0.88f;
    float grow_sec_min = 0.f;
    float grow_sec_range = 0.f;
    float fade_out_sec = 1.05f;
    float fade_out_sec_range = 0.35f;
    float start_delay_sec = 0.f;
    float size_at_birth = 0.12f;
    float size_at_birth_range = 0.f;
    float size_at_peak = 1.f;
    float size_at_peak_start = 1.f;
    float size_at_peak_step = 0.f;
    float size_at_peak_range = 0.f;
    std::uint8_t color_r = 235, color_g = 242, color_b = 255;
    std::uint8_t warm_color_r = 255, warm_color_g = 215, warm_color_b = 175;
    float angle_jitter_deg = 8.f;
    float max_radius_jitter = 0.2f;

    bool operator==(const KivaParticleGroup&) const = default;
};

struct KivaParticlePreset {
    std::int32_t version = 1;
    std::string name = "preset";
    std::string atlas = "tga/particles/particles.png";
    std::int32_t atlas_col = 0;
    std::int32_t atlas_row = 1;
    std::int32_t atlas_cell_px = 32;
    std::string blend = "add";
    bool continuous = false;
    float emission_rate = 60.f;
    std::int32_t max_particles = 64;
    float burst_duration_sec = 2.625f;
    float fade_in_sec = 0.12f;
    float hold_after_grow_sec = 0.55f;
    float tail_fade_sec = 0.45f;
    float far_fade_start_px = 30.f;
    float far_fade_end_px = 40.f;
    float outer_hold_alpha_mul = 0.72f;
    float fade_retreat_mul = 0.92f;
    float warm_tint_expand_threshold = 0.55f;
    std::int32_t motion_trail_steps = 0;
    float motion_trail_step_sec = 0.048f;
    KivaCombatFrom combat_from = KivaCombatFrom::figure_center;
    KivaCombatTo combat_to = KivaCombatTo::target_cell;
    bool combat_from_set = false;
    bool combat_to_set = false;
    bool archived = false;
    std::vector<KivaParticleGroup> groups;

    bool operator==(const KivaParticlePreset&) const = default;
};

KivaParticlePreset initParticlePreset();

// Applies one key: with no group only preset keys count, with a group only
// group keys. Unknown keys and unparsable numbers never throw.
void setParticlePresetKey(KivaParticlePreset& preset, KivaParticleGroup* group, std::string_view key,
                          std::string_view value);

std::optional<KivaParticlePreset> loadParticlePreset(const std::filesystem::path& path);
// The same from a file's text; `fileName` names it in error lines.
std::optional<KivaParticlePreset> readParticlePresetText(std::string_view text, std::string_view fileName);
// Written whole through a temporary file; false when it could not be.
[[nodiscard]] bool writeParticlePreset(const std::filesystem::path& path, const KivaParticlePreset& preset);
void writeParticleGroup(std::ostream& out, const KivaParticleGroup& group);
// The text a preset file is written with.
std::string particlePresetText(const KivaParticlePreset& preset);

std::filesystem::path particlePresetDir(const std::filesystem::path& dataRoot);
std::optional<KivaParticlePreset> loadParticlePresetByName(const std::filesystem::path& dataRoot,
                                                           std::string_view name);
std::vector<std::string> listParticlePresets(const std::filesystem::path& dataRoot);

// Writes a preset only where no entry of that name exists yet, so a
// built-in never replaces a file the player edited.
bool writeNewParticlePreset(const std::filesystem::path& path, const KivaParticlePreset& preset);

KivaParticlePreset makeDefaultSpellCastPreset();
void ensureDefaultSpellCastPresets(const std::filesystem::path& dataRoot);
