/*
 * Moves colours between profile text and KivaUiColor, with the set flag tying both ways together:
 * parsing and building turn it on, and writing emits nothing while it is off.
 */
#include "ui/model/ui_color.hpp"

#include "ui/model/profile_values.hpp"

bool colorEquals(const KivaUiColor& a, const KivaUiColor& b) {
    return a.set == b.set && a.r == b.r && a.g == b.g && a.b == b.b;
}

KivaUiColor makeUiColor(int r, int g, int b) {
    KivaUiColor c;
    c.r = static_cast<std::uint8_t>(r < 0 ? 0 : (r > 255 ? 255 : r));
    c.g = static_cast<std::uint8_t>(g < 0 ? 0 : (g > 255 ? 255 : g));
    c.b = static_cast<std::uint8_t>(b < 0 ? 0 : (b > 255 ? 255 : b));
    c.set = true;
    return c;
}

bool parseColorValue(std::string_view text, KivaUiColor& color) {
    std::size_t pos = 0;
    // Held here until all three numbers have parsed, so a failure at the third cannot leave the
    // colour half changed.
    long parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        if (i > 0) {
            if (pos >= text.size() || (text[pos] != ',' && text[pos] != ';')) return false;
            ++pos;
            while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        }
        std::size_t used = 0;
        long long v = 0;
        if (!readLeadingInteger(text.substr(pos), v, &used)) return false;
        // Clamped while still wide, before the narrowing casts below: "10;300,7" gives 10, 255, 7.
        parts[i] = static_cast<long>(v < 0 ? 0 : (v > 255 ? 255 : v));
        pos += used;
    }
    color.r = static_cast<std::uint8_t>(parts[0]);
    color.g = static_cast<std::uint8_t>(parts[1]);
    color.b = static_cast<std::uint8_t>(parts[2]);
    color.set = true;
    return true;
}

void writeColorKey(std::ostream& out, std::string_view name, const KivaUiColor& color) {
    if (!color.set) return;
    // The casts to int matter: a std::uint8_t would be streamed as a character, not as digits.
    out << name << '=' << static_cast<int>(color.r) << ',' << static_cast<int>(color.g) << ','
        << static_cast<int>(color.b) << '\n';
}
