#pragma once
// A whole interface profile: title, [profile] header and windows in order.

#include "ui/model/window_definition.hpp"

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

enum class KivaUiBandAlign : std::uint8_t { start = 0, center = 1, end = 2, space = 3 };

// Bands are numbered 0 left, 1 right, 2 top, 3 bottom wherever they are indexed.
enum KivaUiBandSide : int { band_left = 0, band_right = 1, band_top = 2, band_bottom = 3, band_count = 4 };

struct KivaUiProfileBand {
    std::int32_t rank = 0;  // 0..4, 0 not set
    KivaUiBandAlign align_h = KivaUiBandAlign::start;
    KivaUiBandAlign align_v = KivaUiBandAlign::start;
};

struct KivaUiProfileHeader {
    std::int32_t design_w = 1600;
    std::int32_t design_h = 900;
    std::int32_t screen_min_w = 0;
    std::int32_t screen_min_h = 0;
    std::int32_t screen_max_w = 0;
    std::int32_t screen_max_h = 0;
    std::string platform = "any";
    std::int32_t priority = 0;
    bool skip_auto = false;
    std::string ui_scale_mode = "none";
    std::int32_t ui_scale_max = 0;
    bool hidden = false;
    std::string display_name_ru;
    std::string display_name_en;
    std::string description_ru;
    std::string description_en;
    bool has_profile_section = false;
    std::array<KivaUiProfileBand, band_count> bands{};
};

struct KivaUiProfile {
    std::string title = "default";
    KivaUiProfileHeader header;
    std::vector<KivaUiWindowDefinition> windows;
};

// The header defaults (the same as a default-constructed header).
KivaUiProfileHeader initInterfaceProfileHeader();

void parseProfileHeaderKey(KivaUiProfileHeader& header, std::string_view key, std::string_view value);
void writeProfileHeader(std::ostream& out, const KivaUiProfileHeader& header);

// Integer as strtol reads it; 0 without digits or outside 32 bits.
std::int32_t parseIntOrZero(std::string_view text);
