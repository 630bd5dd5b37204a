#pragma once
// The quick-inventory grid's scroll and row commands.

#include <string>

struct KivaFeatureContext;

bool runQuickInventoryCommand(KivaFeatureContext& c, const std::string& command);
