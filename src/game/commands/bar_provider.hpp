#pragma once
// The numbers behind progress bars and number zones.

#include "ui/model/window_definition.hpp"

#include <string_view>
#include <utility>

struct KivaGame;

// The value of a named number; unknown keys give 0.
int namedNumber(const KivaGame& game, std::string_view key);
// (value, maximum) of a bar; the maximum is at least 1 so that a bar never
// divides by zero. The window is not used.
std::pair<int, int> barValues(const KivaGame& game, std::string_view valueKey, std::string_view maxKey,
                              const KivaUiWindowDefinition& window);
