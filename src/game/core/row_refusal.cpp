/*
 * Writes one line naming the key, the refused owner and the holder to the error stream.
 */
#include "game/core/row_refusal.hpp"

#include <iostream>

void reportRefusedRow(std::string_view what, std::string_view key, std::string_view owner,
                      const std::optional<std::string>& holder) {
    if (!holder) return;
    std::cerr << "Row refused: " << what << ' ' << key << " of " << owner << " is held by " << *holder << '\n';
}
