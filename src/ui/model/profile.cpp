/*
 * Turns the [profile] header of an interface profile into a KivaUiProfileHeader and back into
 * key=value text. The reader starts from the defaults and passes in one key and value at a time,
 * so keys may come in any order, a repeated key overwrites the earlier value and an unknown key
 * changes nothing. The writer emits the same key names, and both directions share one table of
 * band names. Nothing is kept between calls: all state is in the header the caller passes.
 */
#include "ui/model/profile.hpp"

#include "ui/model/definition_fields.hpp"
#include "ui/model/profile_values.hpp"

#include <climits>

KivaUiProfileHeader initInterfaceProfileHeader() { return KivaUiProfileHeader{}; }

// Out-of-range numbers give 0 rather than the nearest limit: "3000000000" fits the long long but
// exceeds INT_MAX, so the result is 0. Callers can't tell this from a written 0.
std::int32_t parseIntOrZero(std::string_view text) {
    long long v = 0;
    if (!readLeadingInteger(text, v)) return 0;
    if (v < INT_MIN || v > INT_MAX) return 0;
    return static_cast<std::int32_t>(v);
}

namespace {

// Indexed by KivaUiBandSide, so the order must stay left, right, top, bottom. No name is a prefix
// of another, which lets the key parser stop at the first match.
const char* const kBandSideNames[band_count] = {"left", "right", "top", "bottom"};

// The match is exact and ignores the axis: "bottom" given for align_h also reads as end. Unknown
// words, like "left" and "top", give start.
KivaUiBandAlign parseBandAlignName(std::string_view v) {
    if (v == "center") return KivaUiBandAlign::center;
    if (v == "right" || v == "bottom" || v == "end") return KivaUiBandAlign::end;
    if (v == "space") return KivaUiBandAlign::space;
    return KivaUiBandAlign::start;
}

// The axis only picks the word; parseBandAlignName maps either word back to the same value.
const char* bandAlignName(KivaUiBandAlign a, bool vertical) {
    switch (a) {
        case KivaUiBandAlign::center:
            return "center";
        case KivaUiBandAlign::end:
            return vertical ? "bottom" : "right";
        case KivaUiBandAlign::space:
            return "space";
        default:
            return vertical ? "top" : "left";
    }
}

}  // namespace

void parseProfileHeaderKey(KivaUiProfileHeader& h, std::string_view key, std::string_view value) {
    // Sizes and the scale limit are held to the common bound of a profile's numbers.
    auto bounded = [](std::int32_t v, std::int32_t lo) { return clampUiInt(v, lo, kUiNumberMax); };
    // The lower bound is 1 here, so a value without digits gives 1, not the default 1600. The
    // screen limits below allow 0, which the automatic choice treats as no limit.
    if (key == "design_w") {
        h.design_w = bounded(parseIntOrZero(value), 1);
        return;
    }
    if (key == "design_h") {
        h.design_h = bounded(parseIntOrZero(value), 1);
        return;
    }
    if (key == "screen_min_w") {
        h.screen_min_w = bounded(parseIntOrZero(value), 0);
        return;
    }
    if (key == "screen_min_h") {
        h.screen_min_h = bounded(parseIntOrZero(value), 0);
        return;
    }
    if (key == "screen_max_w") {
        h.screen_max_w = bounded(parseIntOrZero(value), 0);
        return;
    }
    if (key == "screen_max_h") {
        h.screen_max_h = bounded(parseIntOrZero(value), 0);
        return;
    }
    if (key == "platform") {
        // Lower-cased because later code compares the platform exactly, as when "mobile" profiles
        // are left out of the candidates.
        const std::string p = toLowerCopy(value);
        h.platform = (p == "desktop" || p == "mobile") ? p : "any";
        return;
    }
    if (key == "priority") {
        // Not bounded, so negative priorities survive and rank below the default 0.
        h.priority = parseIntOrZero(value);
        return;
    }
    if (key == "skip_auto") {
        h.skip_auto = parseUiBool(value);
        return;
    }
    if (key == "ui_scale_mode") {
        const std::string m = toLowerCopy(value);
        h.ui_scale_mode = (m == "integer" || m == "fit") ? m : "none";
        return;
    }
    if (key == "ui_scale_max") {
        h.ui_scale_max = bounded(parseIntOrZero(value), 0);
        return;
    }
    if (key == "hidden") {
        h.hidden = parseUiBool(value);
        return;
    }
    if (key == "display_name_ru") {
        h.display_name_ru = unescapeUiText(value);
        return;
    }
    if (key == "display_name_en") {
        h.display_name_en = unescapeUiText(value);
        return;
    }
    if (key == "description_ru") {
        h.description_ru = unescapeUiText(value);
        return;
    }
    if (key == "description_en") {
        h.description_en = unescapeUiText(value);
        return;
    }
    if (key.substr(0, 5) == "band_") {
        // For "band_left_align_h" the rest is "left_align_h", side 0 matches and the tail is
        // "_align_h". A known side with an unknown tail is ignored.
        const std::string_view rest = key.substr(5);
        for (int side = 0; side < band_count; ++side) {
            const std::string_view name = kBandSideNames[side];
            if (rest.substr(0, name.size()) != name) continue;
            const std::string_view tail = rest.substr(name.size());
            KivaUiProfileBand& band = h.bands[side];
            if (tail == "_rank") {
                std::int32_t r = parseIntOrZero(value);
                // Held to 0..4: 7 becomes 4 and -2 becomes 0, which counts as not set.
                band.rank = r < 0 ? 0 : (r > 4 ? 4 : r);
            } else if (tail == "_align_h") {
                band.align_h = parseBandAlignName(value);
            } else if (tail == "_align_v") {
                band.align_v = parseBandAlignName(value);
            }
            return;
        }
    }
}

void writeProfileHeader(std::ostream& out, const KivaUiProfileHeader& h) {
    out << "[profile]\n";
    out << "design_w=" << h.design_w << '\n';
    out << "design_h=" << h.design_h << '\n';
    out << "screen_min_w=" << h.screen_min_w << '\n';
    out << "screen_min_h=" << h.screen_min_h << '\n';
    out << "screen_max_w=" << h.screen_max_w << '\n';
    out << "screen_max_h=" << h.screen_max_h << '\n';
    // An empty platform is written as "any", the value the parser would give for empty text.
    out << "platform=" << (h.platform.empty() ? std::string("any") : escapeUiText(h.platform)) << '\n';
    out << "priority=" << h.priority << '\n';
    out << "skip_auto=" << (h.skip_auto ? 1 : 0) << '\n';
    out << "ui_scale_mode=" << (h.ui_scale_mode.empty() ? std::string("none") : escapeUiText(h.ui_scale_mode)) << '\n';
    out << "ui_scale_max=" << h.ui_scale_max << '\n';
    out << "hidden=" << (h.hidden ? 1 : 0) << '\n';
    if (!h.display_name_ru.empty()) out << "display_name_ru=" << escapeUiText(h.display_name_ru) << '\n';
    if (!h.display_name_en.empty()) out << "display_name_en=" << escapeUiText(h.display_name_en) << '\n';
    if (!h.description_ru.empty()) out << "description_ru=" << escapeUiText(h.description_ru) << '\n';
    if (!h.description_en.empty()) out << "description_en=" << escapeUiText(h.description_en) << '\n';
    for (int side = 0; side < band_count; ++side) {
        const KivaUiProfileBand& b = h.bands[side];
        const std::string base = std::string("band_") + kBandSideNames[side];
        // Only values that differ from the defaults are written, so reading into a fresh header
        // restores the rest. Side 3 with align_v at end gives "band_bottom_align_v=bottom".
        if (b.rank != 0) out << base << "_rank=" << b.rank << '\n';
        if (b.align_h != KivaUiBandAlign::start) out << base << "_align_h=" << bandAlignName(b.align_h, false) << '\n';
        if (b.align_v != KivaUiBandAlign::start) out << base << "_align_v=" << bandAlignName(b.align_v, true) << '\n';
    }
}
