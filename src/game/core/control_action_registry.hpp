#pragma once
// The control action rows, keyed by the action's id: what a bound key does.

#include "game/core/registry.hpp"

struct KivaControlActionRow {};

using KivaControlActionRegistry = KivaRegistry<int, KivaControlActionRow>;
