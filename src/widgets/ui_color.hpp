#pragma once
// The optional colour of interface profiles: red, green, blue and a set flag
// (not set: the drawing code uses its own default). Alpha travels with the
// colour but profile files neither read nor write it.

#include <cstdint>

struct KivaUiColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool set = false;
    std::uint8_t a = 255;
};

// Equal when both set flags and red, green and blue agree; alpha is ignored.
inline bool colorEquals(const KivaUiColor& x, const KivaUiColor& y) {
    return x.set == y.set && x.r == y.r && x.g == y.g && x.b == y.b;
}

inline KivaUiColor makeUiColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    KivaUiColor c;
    c.r = r;
    c.g = g;
    c.b = b;
    c.set = true;
    return c;
}
