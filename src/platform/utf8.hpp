#pragma once
// The one UTF-8 decoder of the client (drawing goes through
// decodeUtf8ToSfString, which wraps it). Invalid lead bytes, cut sequences,
// bad continuation bytes, overlong forms and surrogates are dropped one byte
// at a time, so a broken sequence never swallows the character after it.

#include <cstddef>
#include <string>
#include <string_view>

std::u32string decodeUtf8(std::string_view bytes);
// UTF-8 of one code point (nothing for surrogates or values past U+10FFFF).
void appendUtf8(std::string& out, char32_t cp);
// Longest prefix of at most maxBytes that does not end inside a sequence.
std::size_t utf8SafePrefixLength(std::string_view text, std::size_t maxBytes);
// Whether the text ends inside a letter: its last lead byte announces more
// bytes than follow it.
bool utf8EndsInsideLetter(std::string_view text);
