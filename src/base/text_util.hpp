#pragma once
// Small text, number and clock helpers shared by every configuration reader
// and every piece of code that hands UTF-8 text to the drawing library.

#include "platform/text_trim.hpp"
#include "platform/utf8.hpp"

#include <SFML/System/String.hpp>

#include <cstdint>
#include <string>
#include <string_view>

void trimInPlace(std::string& text);

// Walks `text` a line at a time, split at line feeds: `line` receives the
// line that starts at `at` (without its feed, a carriage return kept) and
// `at` moves past the feed. False once `at` reaches the end, so a final line
// feed adds no empty line.
bool nextTextLine(std::string_view text, std::size_t& at, std::string_view& line);
std::string floatToText(float value);
bool isIdentifier(std::string_view text);

// UTF-8 to code points for drawing. Invalid lead bytes, cut sequences and
// bad continuation bytes are dropped one byte at a time, so a broken
// sequence never swallows the valid character that follows it.
sf::String decodeUtf8ToSfString(const char* begin, const char* end);
sf::String decodeUtf8RangeToSfString(const std::string& text, std::size_t begin, std::size_t end);
inline sf::String decodeUtf8ToSfString(std::string_view text) {
    return decodeUtf8ToSfString(text.data(), text.data() + text.size());
}

std::uint64_t nowMs();

// The integer at the start of a text, read as strtoll reads it: the
// characters of `blanks` skipped, an optional sign, then decimal digits up
// to the first other character, saturated at the bounds of long long.
// False, with `out` left alone, when no digit follows; `used` receives how
// many characters the reading took.
bool readLeadingInteger(std::string_view text, long long& out, std::size_t* used = nullptr,
                        std::string_view blanks = kCSpace);
// The older readers' form: one "+" dropped after the blanks (with
// `outerMinus`, a "-" too, which negates what follows), then an optional
// "-" and digits, so "+-5" reads -5 and, with `outerMinus`, "--5" reads 5.
// False when there is no digit or the number is past 32 bits.
bool readLeadingInt32(std::string_view text, std::int32_t& out, std::string_view blanks = kCSpace,
                      bool outerMinus = false);
// The leading 32-bit integer (blanks and a sign allowed, the rest ignored);
// `fallback` when no digit follows or the number is past 32 bits.
std::int32_t parseIntSpan(std::string_view text, std::int32_t fallback);
// The same in the manner of atoi (no digit gives 0), clamped to lo..hi.
long long leadingIntegerClamped(std::string_view text, long long lo, long long hi);

// Non-throwing number parsing for text from outside (whole text must parse,
// surrounding blanks allowed). Returns false and leaves `out` alone on failure.
bool parseInt(std::string_view text, int& out);
