#pragma once
// A row refused at start-up means two features claim one key, a fault of
// the build: it is told on the error stream with both names, and the row
// registered first keeps the key.

#include <optional>
#include <string>
#include <string_view>

// Nothing happens when `holder` is empty (the row was added).
void reportRefusedRow(std::string_view what, std::string_view key, std::string_view owner,
                      const std::optional<std::string>& holder);
