#pragma once
// Numbers typed into the editors' value fields: the whole text is the
// number, and a refusal or a clamp names the range the field takes.

#include <optional>
#include <string>
#include <string_view>

// The whole text as one number, blanks around it allowed; none for an empty
// text or one with anything else in it ("1e", "12x" or "0x10"), and for NaN
// or an infinity ("1e999"). With `integer`, only digits with an optional
// sign, saturated at the bounds of int; otherwise a decimal number with an
// optional exponent, held to +-1e30.
std::optional<double> readWholeNumber(std::string_view text, bool integer);
// A typed text as a notice repeats it: a long one cut to its start and "…",
// so the range after it still fits the line.
std::string echoedNumberText(std::string_view typed);
// "low..high", each end printed as "%g" prints it.
std::string numberRangeText(double low, double high);
