#pragma once
// The one trim of the client. Readers differ in what counts as blank at
// each end (a file line keeps its carriage return at the start but loses it
// at the end), so the character sets are parameters, not separate copies.

#include <string_view>

inline constexpr std::string_view kCSpace = " \t\n\v\f\r";  // isspace in the C locale
inline constexpr std::string_view kBlanks = " \t";
inline constexpr std::string_view kBlanksCr = " \t\r";
inline constexpr std::string_view kBlanksLineEnd = " \t\r\n";

// The text without the characters of `leading` at its start and those of
// `trailing` at its end.
std::string_view trimmedView(std::string_view text, std::string_view leading, std::string_view trailing);
inline std::string_view trimmedView(std::string_view text, std::string_view blanks = kCSpace) {
    return trimmedView(text, blanks, blanks);
}
