/*
 * Turns presses on the stats zone into changes of the shared stat allocation and sends the pending
 * ones to the server in one request. The installed press hook finds what was hit, then picks a
 * stat in the set-stat window, applies, or edits the allocation. The perks panel's answer and the
 * command reach the same sending function.
 */
#include "game/features/stats_panel.hpp"

#include "game/core/feature_context.hpp"
#include "game/core/game_interface.hpp"
#include "game/features/admin_setstat.hpp"
#include "game/features/stats_window.hpp"

#include "base/localisation.hpp"
#include "game/core/notices.hpp"
#include "game/features/stats_refresh.hpp"
#include "net/failure_text.hpp"
#include "net/npc_requests.hpp"
#include "game/core/world_view.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "ui/model/zone_presets.hpp"
#include "game/game.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/surface_press.hpp"
#include "world/player_stats.hpp"

#include <algorithm>
#include <string>
#include <utility>

bool applyStatPoints(KivaGame& game) {
    const bool loaded = game.world && game.world->stats.has_value();
    if (!loaded) return false;
    KivaGameSession* session = connectedGameSession(game);
    if (!session) {
        showNotConnected(game);
        return false;
    }
    KivaStatAllocation& allocation = game.statAllocation;
    // With nothing to send the call still counts as handled, and no request goes out.
    if (!hasPendingStatChanges(allocation)) return true;
    // Leftover points of either kind hold back the whole request, even when only a perk choice was
    // changed.
    if (allocation.freeStatPoints > 0 || allocation.freeSkillPoints > 0) {
        pushNotice(game, tr("game.msg.stats_fp_spend_all", "Сначала распределите все свободные очки"));
        return true;
    }
    const KivaWireReply reply =
        requestStatPoints(*session, buildStatsRequest(allocation, perkCatalog(game.perks).wireSlots));
    if (isReplyAccepted(reply)) {
        // Must be cleared before the refresh: showStatsReply merges while pending is set, and the
        // deltas just sent would survive and could be sent again.
        allocation.pending = false;
        refreshStatsSoon(game);
        pushNotice(game, tr("game.msg.stats_fp_ok", "Характеристики и способности установлены"));
        return true;
    }
    // This refusal drops the pending state, so the next stats reply resets the edits. Other
    // failures keep them for another try, and "-ERR1" adds no notice here.
    if (reply.reply.find("-ERR2") != std::string::npos) {
        allocation.pending = false;
        refreshStatsSoon(game);
    } else if (reply.reply.find("-ERR1") == std::string::npos) {
        if (reply.error.empty())
            showCannotDoAction(game);
        else
            pushNotice(game, shownFailureText(reply.error));
    }
    return true;
}

void applyPendingStatChanges(KivaGame& game) { (void)applyStatPoints(game); }

bool runStatsCommand(KivaGame& game, const std::string&) { return applyStatPoints(game); }

bool selectSetstatRow(KivaGame& game, const KivaUiZonePress& press) {
    if (!game.world || !game.world->stats || !press.zone) return false;
    const KivaPlayerStats& stats = *game.world->stats;
    KivaStatAllocation& allocation = game.statAllocation;
    const KivaStatsWindowHit hit =
        statsWindowHit(*press.zone, press.zoneRect, press.x, press.y, stats, allocation, press.fonts);
    // The set-stat window uses the same zone kind, so it branches off before the apply and click
    // handling; presses there do not spend the player's points.
    if (press.surface && press.surface->window && isAdminSetstatWindow(*press.surface->window))
        return withFeatureContext(game, false, [&](KivaFeatureContext& c) { return chooseSetstatStat(c, hit, stats); });
    if (hit.kind == KivaStatsClick::apply) {
        applyPendingStatChanges(game);
        return true;
    }
    const bool taken = applyStatsClick(allocation, hit.kind, hit.row);
    if (taken && (hit.kind == KivaStatsClick::decrease || hit.kind == KivaStatsClick::increase))
        markGameChanged(game, 1);
    return taken;
}

// Answer 1 needs nothing more than being taken. For 3 the press counts as taken whether or not the
// request succeeds.
bool applyPerksAnswer(KivaGame& game, int answer) {
    if (answer == 0) return false;
    if (answer == 2) pushNotice(game, tr("game.perks.level_too_low", "Уровень слишком мал"));
    if (answer == 3) applyPendingStatChanges(game);
    return true;
}

void installStatsPresses(KivaGame& game, KivaUiRuntime& runtime) {
    KivaUiZoneKindRow stats;
    // The hook keeps a reference to game, so game must outlive the hook's use by the runtime.
    stats.press = leftPressAnswer([&game](KivaUiZonePress& p) { return selectSetstatRow(game, p); });
    fillGameZoneKindRow(runtime, KivaUiZoneKind::player_stats, "features", std::move(stats));
}
