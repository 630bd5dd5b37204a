#pragma once
// The macro player's links into the running client.

#include "game/macros/macro_services.hpp"

struct KivaApplication;

KivaMacroHostCallbacks makeMacroHost(KivaApplication& app);
// The current target's hit points in percent; the player's own when there
// is no target or the player is it; -1 for a target out of sight.
int targetHpPercent(const KivaApplication& app);
