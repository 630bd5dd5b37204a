#pragma once
// The quick-inventory grid's scroll and row commands.

#include <string>

struct KivaGame;

bool runQuickInventoryCommand(KivaGame& game, const std::string& command);
