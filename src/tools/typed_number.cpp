/*
 * Parses with the C library's strtoll and strtod, then refuses whatever text they left unread; two
 * helpers word the typed text and the range for a notice.
 */
#include "tools/typed_number.hpp"

#include "platform/utf8.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

std::optional<double> readWholeNumber(std::string_view text, bool integer) {
    const std::string owned(text);
    // The C parsers need a terminating zero, which a string_view does not promise.
    const char* s = owned.c_str();
    while (*s == ' ' || *s == '\t') ++s;
    if (!*s) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    double v = 0.0;
    if (integer) {
        // strtoll itself saturates on overflow, so the clamp to int gets a usable value:
        // 99999999999 becomes 2147483647.
        const long long n = std::strtoll(s, &end, 10);
        v = static_cast<double>(
            std::clamp<long long>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    } else {
        v = std::strtod(s, &end);
        // Decimal only: strtod would also read "0x10" as 16.
        if (std::any_of(s, static_cast<const char*>(end), [](char c) { return c == 'x' || c == 'X'; }))
            return std::nullopt;
    }
    if (end == s || !std::isfinite(v)) return std::nullopt;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return std::nullopt;
    return std::clamp(v, -1e30, 1e30);
}

std::string echoedNumberText(std::string_view typed) {
    constexpr std::size_t kShownBytes = 16;
    // A text of 20 bytes stays whole, since cutting it to 16 and adding the three-byte mark would
    // save almost nothing.
    if (typed.size() <= kShownBytes + 4) return std::string(typed);
    return std::string(typed.substr(0, utf8SafePrefixLength(typed, kShownBytes))) + "…";
}

std::string numberRangeText(double low, double high) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%g..%g", low, high);
    return buf;
}
