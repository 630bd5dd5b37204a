#include "game/macros/auto_action_items.hpp"

// Minimal until auto actions are built: the built-in ids stay.
void loadAutoActionItemIds(KivaGame&, const std::filesystem::path&) {}
