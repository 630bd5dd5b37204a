#pragma once
// One page of a tab host zone (kind tabs). A page either holds zones of its
// own (inline) or shows another window definition of the profile.

#include "base/localisation.hpp"

#include <cstdint>
#include <string>
#include <vector>

struct KivaUiZoneDefinition;

enum class KivaUiTabStyle : std::uint8_t {
    buttons = 0,
    folder = 1,
    underline = 2,
    segments = 3,
    pills = 4,
    trapezoid = 5
};
enum class KivaUiTabPlacement : std::uint8_t { top = 0, bottom = 1, left = 2, right = 3 };
enum class KivaUiTabPageFit : std::uint8_t { proportional = 0, stretch = 1, window = 2, native = 3, native_full = 4 };

struct KivaUiTabPage {
    bool inline_page = false;  // ".ui" field "inline"
    std::string window;
    KivaUiTabPageFit fit = KivaUiTabPageFit::proportional;
    bool hide_graphic = false;
    bool hide_close = false;
    KivaLocalizedText title;
    std::vector<KivaUiZoneDefinition> zones;

    bool operator==(const KivaUiTabPage&) const = default;
};

// Page indexes of tab keys beyond this are ignored, so a file cannot make the
// reader allocate without bound.
constexpr int kMaxTabPages = 64;
// Pages of all tab hosts of one profile together; hosts beyond it get fewer.
constexpr int kMaxProfileTabPages = 4096;
