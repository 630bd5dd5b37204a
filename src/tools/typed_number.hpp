#pragma once
// Numbers typed into the editors' value fields: the whole text is the
// number, and a refusal or a clamp names the range the field takes.

#include <optional>
#include <string>
#include <string_view>

// The whole text as one number, blanks around it allowed; none for an empty
// text or one with anything else in it ("1e" or "12x"), and for NaN or an
// infinity. With `integer`, only digits with an optional sign, saturated at
// the bounds of int; otherwise a decimal number with an optional exponent,
// held to +-1e30.
std::optional<double> readWholeNumber(std::string_view text, bool integer);
// "low..high", each end printed as "%g" prints it.
std::string numberRangeText(double low, double high);
