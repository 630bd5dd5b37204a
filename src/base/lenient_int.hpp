#pragma once
// The integer at the start of a text as atoi reads it (blanks and a sign
// allowed, the rest ignored, no digit gives 0), saturated to int instead of
// overflowing.

#include <string_view>

int lenientInt(std::string_view text);
