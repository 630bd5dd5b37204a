#pragma once
// Windows the player opens and closes by key: by system name, the own
// inventory (the window with the inventory_full zone) and the stats window.

#include <string_view>

struct KivaUiRuntime;

void toggleWindowByName(KivaUiRuntime& rt, std::string_view name);
void toggleInventoryWindow(KivaUiRuntime& rt);
void toggleStatsWindow(KivaUiRuntime& rt);
