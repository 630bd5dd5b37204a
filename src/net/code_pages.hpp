#pragma once
// Windows-1251 <-> UTF-8 at the edge of the wire and the binary data files.

#include <cstddef>
#include <string>

// Minimal until net is built.
std::string cp1251ToUtf8(const char* text, std::size_t length);
std::string cp1251ToUtf8Trimmed(const char* text, std::size_t length);
std::string utf8ToCp1251(const char* text, std::size_t length);
