/*
 * Compares text byte by byte without the locale, the prefix test resting on the equality test.
 */
#include "platform/ascii_text.hpp"

#include <algorithm>

bool allAsciiDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return isAsciiDigit(static_cast<unsigned char>(c)); });
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
    // The size test comes first, so a text shorter than the prefix gives false and substr yields
    // exactly prefix.size() bytes.
    return text.size() >= prefix.size() && equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}
