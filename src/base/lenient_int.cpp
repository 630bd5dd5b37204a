/*
 * Passing the int limits as bounds lets the result fit int.
 */
#include "base/lenient_int.hpp"

#include "base/text_util.hpp"

#include <climits>

int lenientInt(std::string_view text) { return static_cast<int>(leadingIntegerClamped(text, INT_MIN, INT_MAX)); }
