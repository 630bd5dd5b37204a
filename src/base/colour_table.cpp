/*
 * Turns a compile-time checked name into an SFML colour, and stops the build on duplicate names,
 * since lookup would only find the first.
 */
#include "base/colour_table.hpp"

static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(kKivaColours); ++i)
            for (std::size_t j = i + 1; j < std::size(kKivaColours); ++j)
                if (kKivaColours[i].name == kKivaColours[j].name) return false;
        return true;
    }(),
    "two colours of one name");

sf::Color kivaColour(KivaColourName name) {
    const KivaColourRow& row = kKivaColours[name.index];
    return sf::Color(row.r, row.g, row.b, row.a);
}
