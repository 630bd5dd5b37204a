#include "game/commands/window_refresh_requests.hpp"

#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "net/world_requests.hpp"
#include "world/player_stats.hpp"

// Minimal until the stats commands are built: ST read and kept as the
// player's stats.
bool refreshStats(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    KivaPlayerStats stats;
    if (!requestPlayerStats(*session, stats)) return false;
    if (game.commands.storePlayerStats) game.commands.storePlayerStats(stats);
    return true;
}

// Minimal until spells are built: the known spells are not asked for.
void requestKnownSpells(KivaGame&) {}

// Minimal until friends are built: the friends list is not asked for.
void requestFriendsList(KivaGame&) {}
