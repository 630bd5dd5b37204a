#pragma once
// Digit tests and case folding for ASCII alone. The wire, the data files and
// the profiles carry Windows-1251 or UTF-8, where no byte past 0x7F is a
// digit or a Latin letter, whatever the locale says.

#include <cstdint>
#include <string_view>

// Takes bytes and code points alike: a negative char converts past '9'.
constexpr bool isAsciiDigit(std::uint32_t c) { return c >= '0' && c <= '9'; }
// True for the empty text too.
bool allAsciiDigits(std::string_view text);

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// Equal lengths and equal bytes after folding only 'A'..'Z'.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);
bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);
