#pragma once
// Small text, number and clock helpers shared by every configuration reader
// and every piece of code that hands UTF-8 text to the drawing library.

#include <SFML/System/String.hpp>

#include <cstdint>
#include <string>
#include <string_view>


void trimInPlace(std::string& text);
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

// Length in bytes of the longest prefix of `text` that is at most `maxBytes`
// long and does not end inside a UTF-8 sequence.
std::size_t utf8SafePrefixLength(std::string_view text, std::size_t maxBytes);

std::uint64_t nowMs();

// Non-throwing number parsing for text from outside (whole text must parse,
// surrounding blanks allowed). Returns false and leaves `out` alone on failure.
bool parseInt(std::string_view text, int& out);
bool parseInt64(std::string_view text, std::int64_t& out);
bool parseFloat(std::string_view text, float& out);  // rejects NaN and infinities
bool parseDouble(std::string_view text, double& out);  // rejects NaN and infinities
