#pragma once
// The decimal integer at the start of a text (blanks and a sign allowed, the
// rest ignored), saturated to the 64-bit range; nothing without digits.

#include <optional>
#include <string_view>

std::optional<long long> parseLeadingInteger(std::string_view text);
