#pragma once
// What the user changed in the layout while playing (window positions and
// sizes, docking, table views, band alignments), kept beside the profile in
// ui_layout/<profile>.cfg. A window override applies only while its stored
// design hash equals the window's current one.

#include "ui/model/profile.hpp"
#include "ui/model/window_definition.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

struct KivaUiWindowLayoutOverride {
    float x = 0, y = 0, w = 0, h = 0;
    std::string design_hash;
    bool has_size = false;
    bool has_band = false;
    std::int32_t band = 14;  // a KivaUiWindowPlacement 11..14
    bool has_band_gap = false;
    float band_gap = 0;
    bool has_autoresize = false;
    bool autoresize = false;
    bool has_game_pad = false;
    KivaUiEdges game_pad;
    bool has_game_pad_mode = false;
    KivaUiGamePadMode game_pad_mode = KivaUiGamePadMode::both;
};

enum class KivaUiMatchMode : std::int32_t { contains = 0, starts = 1, ends = 2 };

struct KivaUiTableViewState {
    bool present = false;
    std::string source;
    bool has_filter_open = false;
    bool filter_open = false;
    bool has_filter_layout = false;
    std::int32_t filter_layout = 0;
    bool has_match = false;
    KivaUiMatchMode match = KivaUiMatchMode::contains;
    std::map<std::string, KivaUiMatchMode> match_by_column;
    bool has_autofit = false;
    bool autofit = false;
    bool has_order = false;
    std::string order;
    bool sort_set = false;
    std::string sort;
    std::int32_t sort_dir = 0;
    bool has_widths = false;
    std::map<std::string, float> widths;
    bool has_hidden = false;
    std::string hidden;

    bool operator==(const KivaUiTableViewState&) const = default;
};

struct KivaUiBandAlignOverride {
    bool has_align_h = false;
    bool has_align_v = false;
    KivaUiBandAlign align_h = KivaUiBandAlign::start;
    KivaUiBandAlign align_v = KivaUiBandAlign::start;
};

struct KivaUiLayoutOverrides {
    std::map<std::string, KivaUiWindowLayoutOverride> windows;
    std::map<std::string, KivaUiTableViewState> tables;
    std::array<KivaUiBandAlignOverride, band_count> bands{};
};

// ui_layout/<name>.cfg under the data root ("default" for an empty name).
// Empty when the name is not one safe file-name component.
std::filesystem::path layoutOverridesPath(const std::filesystem::path& root, std::string_view profileName);

KivaUiLayoutOverrides readLayoutOverrides(const std::filesystem::path& path);
// Written whole or not at all; false when it could not be written.
bool writeLayoutOverrides(const std::filesystem::path& path, const KivaUiLayoutOverrides& overrides);

// The text that the design hash digests, and the hash itself
// (16 lower-case hexadecimal digits of 64-bit FNV-1a).
std::string windowDesignHashText(const KivaUiWindowDefinition& window);
std::string windowDesignHash(const KivaUiWindowDefinition& window);
std::uint64_t fnv1a64(std::string_view bytes);
std::string formatHash64(std::uint64_t value);
