#pragma once
// The Windows-1251 byte table: the single-byte Cyrillic code page of the game
// server and the binary data files.

#include <cstdint>

// The code point of a Windows-1251 byte. The one undefined byte (0x98) maps
// to U+0098 so that every byte converts and converts back.
char32_t cp1251ToCodePoint(std::uint8_t byte);

// The Windows-1251 byte of a code point; false when the code page has none.
bool codePointToCp1251(char32_t codePoint, std::uint8_t& out);
