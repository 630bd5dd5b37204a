#include "game/features/stats_refresh.hpp"

#include "base/localisation.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/notices.hpp"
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
        allocation.statusText = tr("game.msg.stats_failed", "Не удалось получить параметры (ST)");
        return false;
    }
    showStatsReply(game, stats);
    return true;
}

void showStatsReply(KivaGame& game, const KivaPlayerStats& stats) {
    KivaStatAllocation& allocation = game.statAllocation;
    if (game.appLinks.storePlayerStats) game.appLinks.storePlayerStats(stats);
    markGameChanged(game, 1);
    const std::int32_t slots = perkCatalog(game.perks).wireSlots;
    if (allocation.pending)
        refreshStatAllocation(allocation, stats, slots);
    else
        initStatAllocation(allocation, stats, slots);
}

void reloadStats(KivaGame& game) {
    game.statAllocation.pending = false;
    (void)refreshStats(game);
}

void refreshBagAndStats(KivaGame& game) {
    (void)refreshBag(game);
    if (isSessionConnected(game)) (void)refreshStats(game);
}

void refreshBagAndStatsSoon(KivaGame& game) {
    refreshBagSoon(game);
    if (!isSessionConnected(game)) return;
    if (game.appLinks.queueStatsRefresh)
        game.appLinks.queueStatsRefresh();
    else
        (void)refreshStats(game);
}
