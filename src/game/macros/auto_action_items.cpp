#include "game/macros/auto_action_items.hpp"

// Minimal until auto actions are built: the built-in ids stay.
void loadAutoActionItemIds(const std::filesystem::path&) {}
