/*
 * Collects the per-game clean-up calls and runs them in one pass.
 */
#include "game/core/game_end_rows.hpp"

#include "game/core/row_refusal.hpp"

#include <utility>

void addGameEndRow(KivaGameEndRegistry& registry, std::string_view state, std::string_view owner,
                   std::function<void()> end) {
    reportRefusedRow("game end", state, owner,
                     registerRow(registry, std::string(state), std::string(owner), KivaGameEndRow{std::move(end)}));
}

void runGameEndRows(const KivaGameEndRegistry& registry) {
    // Rows with an empty function are skipped. An end must not add rows here, since the loop is
    // walking the entries.
    for (const auto& entry : registry.entries)
        if (entry.row.end) entry.row.end();
}
