#pragma once
// The registration tables of the game, filled by the features' installers
// at start-up.

#include "game/core/command_registry.hpp"
#include "game/core/control_action_registry.hpp"
#include "game/core/event_registry.hpp"
#include "game/core/game_end_rows.hpp"
#include "game/core/key_consumers.hpp"
#include "game/core/slash_registry.hpp"
#include "game/core/window_types.hpp"

struct KivaGameRegistries {
    KivaCommandRegistry commands;
    KivaEventRegistry events;
    KivaSlashRegistry slash;
    KivaControlActionRegistry actions;
    KivaKeyConsumerRegistry keys;
    KivaWindowTypeRegistry windows;
    KivaGameEndRegistry ends;
};
