#pragma once
// The texts of the server's spell error codes, which a spell said in chat
// and an item used from the bag both answer with.

#include <cstdint>
#include <string>

// The localised text of a spell error code; empty for unknown codes.
std::string spellErrorText(std::int32_t code);
