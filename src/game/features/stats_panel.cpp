#include "game/features/stats_panel.hpp"

#include "game/features/admin_setstat.hpp"

#include "base/localisation.hpp"
#include "game/core/notices.hpp"
#include "game/core/stats_refresh.hpp"
#include "net/npc_requests.hpp"
#include "game/core/world_view.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "game/game.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/surface_press.hpp"
#include "world/player_stats.hpp"

#include <algorithm>
#include <string>
#include <utility>

// Minimal until the perks panel is built: no perk lies under the pointer.
int perksPanelHit(KivaGame&, const KivaUiZoneDefinition&, const sf::FloatRect&, sf::Vector2f, int, std::string_view) {
    return 0;
}

namespace {

bool anyStatChangePending(const KivaStatAllocation& allocation) {
    if (allocation.pending != 0) return true;
    for (const std::int32_t delta : allocation.deltas)
        if (delta != 0) return true;
    return allocation.perkChoices != allocation.savedPerkChoices;
}

}  // namespace

std::string buildStatsRequest(const KivaStatAllocation& allocation) {
    std::string text;
    for (const std::int32_t delta : allocation.deltas) text += std::to_string(delta) + ":";
    const std::size_t perks = std::max<std::size_t>(allocation.perkChoices.size(), 1);
    for (std::size_t i = 0; i < perks; ++i) {
        const std::int32_t choice = i < allocation.perkChoices.size() ? allocation.perkChoices[i] : 0;
        text += std::to_string(std::max(choice, 0)) + ":";
    }
    return text;
}

bool applyStatPoints(KivaGame& game) {
    const bool loaded = game.world && game.world->stats.has_value();
    if (!loaded) return false;
    KivaGameSession* session = connectedGameSession(game);
    if (!session) {
        pushNotice(game, tr("game.msg.not_connected", "Нет подключения к серверу"));
        return false;
    }
    KivaStatAllocation& allocation = game.statAllocation;
    if (!anyStatChangePending(allocation)) return true;
    if (allocation.freeStatPoints > 0 || allocation.freeSkillPoints > 0) {
        pushNotice(game, tr("game.msg.stats_fp_spend_all", "Сначала распределите все свободные очки"));
        return true;
    }
    const KivaWireReply reply = requestStatPoints(*session, buildStatsRequest(allocation));
    if (reply.ok && !reply.rejected) {
        allocation.pending = 0;
        (void)refreshStats(game);
        pushNotice(game, tr("game.msg.stats_fp_ok", "Характеристики и способности установлены"));
        return true;
    }
    if (reply.reply.find("-ERR2") != std::string::npos) {
        allocation.pending = 0;
        (void)refreshStats(game);
    } else if (reply.reply.find("-ERR1") == std::string::npos) {
        if (reply.error.empty())
            showCannotDoAction(game);
        else
            pushNotice(game, reply.error);
    }
    return true;
}

void applyPendingStatChanges(KivaGame& game) { (void)applyStatPoints(game); }

bool runStatsCommand(KivaGame& game, const std::string&) { return applyStatPoints(game); }

bool adminSetstatPress(KivaGame& game, const KivaUiOpenSurface& surface, const KivaUiZoneDefinition& zone,
                       sf::Vector2f point) {
    return selectSetstatRow(game, surface, zone, point);
}

bool applyPerksAnswer(KivaGame& game, int answer) {
    if (answer == 0) return false;
    if (answer == 2) pushNotice(game, tr("game.perks.level_too_low", "Уровень слишком мал"));
    if (answer == 3) applyPendingStatChanges(game);
    return true;
}

bool perksZonePress(KivaGame& game, const KivaUiOpenSurface& surface, const KivaUiZoneDefinition& zone,
                    sf::Vector2f point) {
    if (!surface.window || !game.commands.runtime) return false;
    const auto rect = findZoneRect(*game.commands.runtime, surface.window->system_name, zone.system_name);
    if (!rect) return false;
    const auto* stats = game.world ? &game.world->stats : nullptr;
    const int level = stats && stats->has_value() ? static_cast<int>((*stats)->values[kStatLevel]) : 0;
    return applyPerksAnswer(game, perksPanelHit(game, zone, *rect, point, level, surface.window->system_name));
}

void installStatsPresses(KivaGame& game, KivaUiRuntime& runtime) {
    KivaUiZoneKindRow stats;
    stats.press = leftPressAnswer([&game](KivaUiZonePress& p) {
        return adminSetstatPress(game, *p.surface, *p.zone, {p.x, p.y});
    });
    fillGameZoneKindRow(runtime, KivaUiZoneKind::player_stats, "features", std::move(stats));
    KivaUiZoneKindRow perks;
    perks.press = leftPressAnswer([&game](KivaUiZonePress& p) {
        return perksZonePress(game, *p.surface, *p.zone, {p.x, p.y});
    });
    fillGameZoneKindRow(runtime, KivaUiZoneKind::perks, "features", std::move(perks));
}
