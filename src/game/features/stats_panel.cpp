#include "game/features/stats_panel.hpp"

#include "game/features/admin_setstat.hpp"

#include "base/localisation.hpp"
#include "game/core/notices.hpp"
#include "game/core/world_view.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "game/game.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/surface_press.hpp"
#include "world/player_stats.hpp"

#include <utility>

// Minimal until the perks panel is built: no perk lies under the pointer.
int perksPanelHit(KivaGame&, const KivaUiZoneDefinition&, const sf::FloatRect&, sf::Vector2f, int, std::string_view) {
    return 0;
}

// Minimal until the stats window is built: nothing is pending to send.
void applyPendingStatChanges(KivaGame&) {}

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
