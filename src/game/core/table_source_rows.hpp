#pragma once
// A feature's installer registers the table sources it owns through this; a
// source refused because another feature holds its number is told with
// both names (row_refusal.hpp).

#include <string_view>

#include "ui/runtime/runtime.hpp"

// The row takes the number the definition format stores for `sourceName`.
void fillGameTableSourceRow(KivaUiRuntime& runtime, std::string_view sourceName, std::string_view feature,
                            KivaUiTableSourceRow row);
