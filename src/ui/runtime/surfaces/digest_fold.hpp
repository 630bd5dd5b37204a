#pragma once
// Folds the values a window image shows into one number: a change of any of
// them changes the number, so the image is drawn again.

#include <cmath>
#include <cstdint>
#include <string_view>

struct KivaDigestFold {
    std::uint64_t h = 1469598103934665603ULL;
    void add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) h = h * 131 + ((v >> (8 * i)) & 0xFF);
    }
    void add(std::string_view s) {
        for (unsigned char c : s) h = h * 131 + c;
        add(static_cast<std::uint64_t>(s.size()));
    }
    void addInt(long long v) { add(static_cast<std::uint64_t>(v)); }
    void addFloat(float f) { addInt(std::llround(static_cast<double>(f) * 10.0)); }
};
