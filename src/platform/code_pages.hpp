#pragma once
// Text is UTF-8 inside the client; the game server and the binary data files
// speak Windows-1251. These are the conversions at that edge. They never
// fail: bytes that cannot be converted become a replacement, never a stop.

#include <cstddef>
#include <string>
#include <string_view>

std::string cp1251ToUtf8(const char* text, std::size_t length);
// As above, then C white space trimmed from both ends (fixed-width fields).
std::string cp1251ToUtf8Trimmed(const char* text, std::size_t length);
// Characters the code page lacks, and invalid UTF-8 bytes, become "?".
std::string utf8ToCp1251(const char* text, std::size_t length);
// True when the code page has a byte for every character of the UTF-8 text,
// so that the conversion above changes none of them.
bool cp1251HoldsWhole(std::string_view text);
