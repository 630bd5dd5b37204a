#pragma once
// The colour of the profile files. `set` false means "not given": whoever
// draws with it uses its own default. Alpha travels with copies but is never
// read from or written to a file.

#include "widgets/ui_color.hpp"

#include <cstdint>
#include <ostream>
#include <string_view>

// KivaUiColor itself lives with the widgets, which draw with it.

// Equal when the set flags and red, green, blue agree; alpha is ignored.
bool colorEquals(const KivaUiColor& a, const KivaUiColor& b);

// A set colour with alpha 255.
KivaUiColor makeUiColor(int r, int g, int b);

// "r,g,b" with "," or ";" between the numbers, blanks allowed around them,
// each clamped to 0..255; text after the third number is ignored. On success
// the colour becomes set (alpha untouched) and true is returned; otherwise
// the colour is unchanged.
bool parseColorValue(std::string_view text, KivaUiColor& color);

// "<name>=<r>,<g>,<b>\n" when the colour is set; nothing otherwise.
void writeColorKey(std::ostream& out, std::string_view name, const KivaUiColor& color);
