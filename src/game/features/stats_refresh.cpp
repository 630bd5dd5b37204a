/*
 * Fetches the player's stats and brings the stat allocation in line with them. A refresh either
 * asks the server directly or goes through the application's queue when one is set and the session
 * is connected. On the direct path, a reply or failure is shown by the two show functions, which
 * also mark the game as changed.
 */
#include "game/features/stats_refresh.hpp"

#include "base/localisation.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/notices.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "net/world_requests.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/player_stats.hpp"

#include <algorithm>

bool refreshStats(KivaGame& game) {
    KivaStatAllocation& allocation = game.statAllocation;
    allocation.statusText.clear();
    KivaGameSession* session = connectedGameSession(game);
    if (!session) {
        if (game.appLinks.forgetPlayerStats) game.appLinks.forgetPlayerStats();
        allocation.statusText = tr("game.msg.not_connected", "Нет подключения к серверу");
        return false;
    }
    KivaPlayerStats stats;
    if (!requestPlayerStats(*session, stats)) {
        showStatsFailed(game);
        return false;
    }
    showStatsReply(game, stats);
    return true;
}

void refreshStatsSoon(KivaGame& game) {
    // Without a connection the direct path is taken too, since it sets the status text that says
    // so.
    if (!game.appLinks.queueStatsRefresh || !isSessionConnected(game)) {
        (void)refreshStats(game);
        return;
    }
    KivaStatAllocation& allocation = game.statAllocation;
    // The window stops showing why it has no stats while the reply is awaited.
    if (!allocation.statusText.empty()) {
        allocation.statusText.clear();
        markGameChanged(game, 1);
    }
    game.appLinks.queueStatsRefresh();
}

void showStatsFailed(KivaGame& game) {
    game.statAllocation.statusText = tr("game.msg.stats_failed", "Не удалось получить параметры (ST)");
    markGameChanged(game, 1);
}

void showStatsReply(KivaGame& game, const KivaPlayerStats& stats) {
    KivaStatAllocation& allocation = game.statAllocation;
    // A reply that brings the stats already shown changes nothing on screen:
    // the windows keep their images.
    const bool sameStats = game.world && game.world->stats && *game.world->stats == stats;
    // Copied before the status text is cleared, so removing an old message counts as a change even
    // when the stats are the same.
    const KivaStatAllocation before = allocation;
    allocation.statusText.clear();
    if (game.appLinks.storePlayerStats) game.appLinks.storePlayerStats(stats);
    const std::int32_t slots = perkCatalog(game.perks).wireSlots;
    // Pending edits are merged with the new stats; otherwise the allocation starts over from them.
    if (allocation.pending)
        refreshStatAllocation(allocation, stats, slots);
    else
        initStatAllocation(allocation, stats, slots);
    if (!sameStats || allocation != before) markGameChanged(game, 1);
}

void reloadStats(KivaGame& game) {
    // Clearing the flag makes the next reply reset the allocation, which discards the player's
    // edits; until then the deltas stay.
    game.statAllocation.pending = false;
    refreshStatsSoon(game);
}

void refreshBagAndStatsSoon(KivaGame& game) {
    refreshBagSoon(game);
    // Checked here because refreshStatsSoon would otherwise set the not-connected text.
    if (isSessionConnected(game)) refreshStatsSoon(game);
}
