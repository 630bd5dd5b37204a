/*
 * Skips blanks and one sign, then converts the digits that follow, saturating where they do not
 * fit.
 */
#include "ui/runtime/leading_integer.hpp"

#include <charconv>
#include <climits>

std::optional<long long> parseLeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == start) return std::nullopt;
    unsigned long long magnitude = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + i, magnitude);
    (void)ptr;
    // Negative 9223372036854775808 lands here and still comes out exact, since that is LLONG_MIN.
    // Smaller magnitudes fit, so negating them below cannot overflow.
    if (ec == std::errc::result_out_of_range || magnitude > static_cast<unsigned long long>(LLONG_MAX))
        return negative ? LLONG_MIN : LLONG_MAX;
    const auto value = static_cast<long long>(magnitude);
    return negative ? -value : value;
}
