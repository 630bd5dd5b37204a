#include "game/commands/window_refresh_requests.hpp"

#include "game/core/notices.hpp"
#include "game/game.hpp"

// Minimal until spells are built: the known spells are not asked for.
void requestKnownSpells(KivaGame&) {}

// Minimal until friends are built: the friends list is not asked for.
void requestFriendsList(KivaGame&) {}
