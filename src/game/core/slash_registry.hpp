#pragma once
// The chat's slash command rows, keyed by the command word.

#include "game/core/registry.hpp"

#include <string>

struct KivaSlashRow {};

using KivaSlashRegistry = KivaRegistry<std::string, KivaSlashRow>;
