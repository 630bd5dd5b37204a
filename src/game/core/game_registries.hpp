#pragma once
// The four registration tables of the game, filled by the features'
// installers at start-up.

#include "game/core/command_registry.hpp"
#include "game/core/control_action_registry.hpp"
#include "game/core/event_registry.hpp"
#include "game/core/slash_registry.hpp"

struct KivaGameRegistries {
    KivaCommandRegistry commands;
    KivaEventRegistry events;
    KivaSlashRegistry slash;
    KivaControlActionRegistry actions;
};
