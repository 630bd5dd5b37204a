#pragma once
// The game command dispatcher: every command the interface or a control
// action asks of the game goes through one chain, in a fixed order, behind
// the macro stage and the dead-player gate.

#include <optional>
#include <string_view>

// The number behind a numbered command's prefix, read as the standard
// string-to-integer conversion reads it ("2x" gives 2); none when no digit
// follows or the number does not fit in 32 bits.
std::optional<int> commandNumber(std::string_view text);
