#pragma once
// The names of the set-stat positions and values the admin window shows
// and steps through.

#include "ui/runtime/values/entity_value_text.hpp"

#include <string>
#include <string_view>
#include <vector>

std::string setstatPosCaption(int position);
std::vector<KivaEnumChoice> setstatPosOptions();
// Races at position 1, professions at 24; other positions take plain numbers.
std::vector<KivaEnumChoice> setstatValueOptions(int position);
std::string setstatValueCaption(int value, int position);
// The choices an arrow key steps through for a bound key, the set-stat keys included.
std::vector<KivaEnumChoice> adminEnumOptions(std::string_view key, int position);
