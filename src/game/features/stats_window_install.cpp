#include "game/features/install_features.hpp"
#include "game/features/stats_window.hpp"

#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "world/player_stats.hpp"

#include <cstdint>

namespace {

std::uint64_t mix(std::uint64_t h, std::int64_t v) { return (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull; }

std::uint64_t statAllocationDigest(const KivaStatAllocation& a) {
    std::uint64_t h = 14695981039346656037ull;
    for (const std::int32_t d : a.deltas) h = mix(h, d);
    h = mix(h, a.selectedRow);
    h = mix(h, hasPendingStatChanges(a) ? 1 : 0);
    h = mix(h, a.selectedPerkSection);
    for (const std::int32_t c : a.perkChoices) h = mix(h, c);
    return h;
}

}  // namespace

void installStatsWindow(KivaGame& game, KivaUiGameDrawHooks& drawHooks) {
    drawHooks.drawStatsWindow = [&game](const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                                        const sf::FloatRect& rect, const KivaPlayerStats& stats,
                                        std::optional<sf::Vector2f> pointer) {
        drawStatsWindow(ctx, zone, rect, stats, game.statAllocation, pointer);
    };
    drawHooks.statAllocationDigest = [&game](const KivaUiWindowDefinition&) {
        return statAllocationDigest(game.statAllocation);
    };
    // The stats reply may be read after this game is gone (a test's next
    // client): it keeps the count, not the game.
    setPerkWireSlotsSource([slots = perkCatalog(game.perks).wireSlots] { return slots; });
}
