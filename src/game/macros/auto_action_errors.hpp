#pragma once
// The status text of an automatic fishing or mining error the server sent.

#include <string>
#include <string_view>

struct KivaAutoActionState;

// Body: 'F' or 'M', a digit, ':' and an error code; the text may be empty,
// and the error may switch the automatic mode off.
std::string autoActionErrorText(KivaAutoActionState& state, std::string_view body);
