#include "game/features/install_features.hpp"
#include "game/features/stats_window.hpp"

#include "game/core/zone_kind_rows.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "world/player_stats.hpp"

void installStatsWindow(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    drawHooks.drawStatsWindow = [&game](const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                                        const sf::FloatRect& rect, const KivaPlayerStats& stats,
                                        std::optional<sf::Vector2f> pointer) {
        drawStatsWindow(ctx, zone, rect, stats, game.statAllocation, pointer);
    };
    // The stats zone folds all it shows: a change of the items or of stats
    // it does not show leaves its window's image as it is.
    KivaUiZoneKindRow stats;
    stats.digest = [&game](const KivaUiRuntime&, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition&,
                           const KivaUiZoneDefinition&) { return statsWindowDigest(ctx, game.statAllocation); };
    stats.digestWhole = true;
    fillGameZoneKindRow(runtime, KivaUiZoneKind::player_stats, "features", std::move(stats));
    // The stats reply may be read after this game is gone (a test's next
    // client): it keeps the count, not the game.
    setPerkWireSlotsSource([slots = perkCatalog(game.perks).wireSlots] { return slots; });
}
