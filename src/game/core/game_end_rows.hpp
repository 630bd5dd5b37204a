#pragma once
// What a game opened ends with the game: each feature's installer adds a row
// that ends its own per-game state (a question or prompt left open, a drag
// held, a value set for this game only), keyed by the state it ends, and
// every end of a game runs them all, so the next game opens on none of it.

#include "game/core/registry.hpp"

#include <functional>
#include <string>
#include <string_view>

struct KivaGameEndRow {
    std::function<void()> end;
};

using KivaGameEndRegistry = KivaRegistry<std::string, KivaGameEndRow>;

// Adds the state's row, or reports it refused (the holder keeps it).
void addGameEndRow(KivaGameEndRegistry& registry, std::string_view state, std::string_view owner,
                   std::function<void()> end);
// Runs every row, in the order they were added.
void runGameEndRows(const KivaGameEndRegistry& registry);
