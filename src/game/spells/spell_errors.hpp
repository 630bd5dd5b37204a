#pragma once
// The player's words for the server's spell error codes.

#include <cstdint>
#include <string>

// Empty for codes that have no text.
std::string spellErrorText(std::int32_t code);
