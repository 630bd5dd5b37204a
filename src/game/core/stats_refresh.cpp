/*
 * Reads the player's stats from the server and folds them into the game state. refreshStats
 * requests them over the connected session, hands them to the store hook, marks the interface
 * changed and then updates the point allocation. An allocation with unsaved choices is left as it
 * is, so a refresh does not wipe what the player is still distributing.
 */
#include "game/core/stats_refresh.hpp"

#include "game/core/bag_refresh.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "net/world_requests.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/player_stats.hpp"

#include <algorithm>

namespace {

// Brings a 64-bit stat into 0..INT32_MAX before narrowing: -3 gives 0 and 5000000000 gives
// 2147483647 instead of wrapping.
std::int32_t clampedPoints(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, INT32_MAX));
}

bool anyPending(const KivaStatAllocation& allocation) {
    if (allocation.pending != 0) return true;
    for (const std::int32_t delta : allocation.deltas)
        if (delta != 0) return true;
    return allocation.perkChoices != allocation.savedPerkChoices;
}

}  // namespace

void initStatAllocation(KivaStatAllocation& allocation, const KivaPlayerStats& stats, bool keepPending) {
    // Returns before touching anything, so the free point counts keep their old values too while
    // choices are pending.
    if (keepPending && anyPending(allocation)) return;
    allocation.deltas = {};
    allocation.pending = 0;
    allocation.freeStatPoints = clampedPoints(stats.values[kStatStatPoints]);
    allocation.freeSkillPoints = clampedPoints(stats.values[kStatSkillPoints]);
    allocation.perkChoices = stats.perkChoices;
    if (allocation.perkChoices.empty()) allocation.perkChoices.push_back(0);
    // Copied after the placeholder 0 is added. Copying earlier would leave {} against {0}, which
    // anyPending reads as an unsaved change.
    allocation.savedPerkChoices = allocation.perkChoices;
}

bool refreshStats(KivaGame& game) {
    KivaStatAllocation& allocation = game.statAllocation;
    allocation.statusText.clear();
    KivaGameSession* session = connectedGameSession(game);
    if (!session) {
        allocation.statusText = "Нет подключения к серверу";
        return false;
    }
    KivaPlayerStats stats;
    if (!requestPlayerStats(*session, stats)) {
        allocation.statusText = "Не удалось получить параметры (ST)";
        return false;
    }
    if (game.commands.storePlayerStats) game.commands.storePlayerStats(stats);
    if (game.commands.runtime) markUiChanged(*game.commands.runtime, 1);
    initStatAllocation(allocation, stats, true);
    return true;
}

void refreshBagAndStats(KivaGame& game) {
    (void)refreshBag(game);
    // Checked here because refreshStats would otherwise write its no-connection text to the status
    // line.
    if (isSessionConnected(game)) (void)refreshStats(game);
}
