#pragma once
// The optional colour of interface profiles: red, green, blue and a set flag
// (not set: the drawing code uses its own default). Alpha travels with the
// colour but profile files neither read nor write it. The record sits here,
// below the interface model, because the widgets draw with it; its text form
// and helpers live with the profile files (ui/model/ui_color.hpp).

#include <cstdint>

struct KivaUiColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool set = false;
    std::uint8_t a = 255;

    // Every member, alpha too; colorEquals is the profile's looser test.
    bool operator==(const KivaUiColor&) const = default;
};
