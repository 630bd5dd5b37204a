#include "game/features/admin_setstat.hpp"

#include "game/core/world_view.hpp"
#include "game/features/stats_panel.hpp"
#include "game/game.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/editable_values.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/zone_text_edit.hpp"
#include "widgets/text_field.hpp"
#include "world/player_stats.hpp"

#include <string>

namespace {

constexpr int kHitApply = 4;
constexpr int kLastStatIndex = 44;

// An edit open on the key shows the number just stored.
void showInEdit(KivaGame& game, std::string_view key, int value) {
    KivaUiZoneTextEdit* edit = game.textFields.zoneEdit;
    if (edit && edit->active && edit->key == key) setTextFieldText(edit->field, std::to_string(value));
}

bool chooseSetstatStat(KivaGame& game, const KivaStatsWindowHit& hit, const KivaPlayerStats& stats) {
    if (hit.kind == 0 || hit.kind == kHitApply) return false;
    const KivaStatsRowStat stat = statsRowStat(hit.row);
    if (stat.position < 0 || stat.index < 0 || stat.index > kLastStatIndex) return false;
    const KivaUiEditableOwners& owners = game.commands.runtime->editableOwners;
    const int value = static_cast<int>(stats.values[static_cast<std::size_t>(stat.index)]);
    (void)setEditableNumber(owners, "Client.Admin.SetstatPos", stat.position, nullptr, 0);
    (void)setEditableNumber(owners, "Client.Admin.SetstatValue", value, nullptr, 0);
    showInEdit(game, "Client.Admin.SetstatPos", game.admin.values.setstatPos);
    showInEdit(game, "Client.Admin.SetstatValue", game.admin.values.setstatValue);
    return true;
}

}  // namespace

// Minimal until the stats window is built: a point hits nothing.
KivaStatsWindowHit statsWindowHit(const KivaUiZoneDefinition&, const sf::FloatRect&, sf::Vector2f) { return {}; }
// Minimal until the stats window is built: no row names a stat.
KivaStatsRowStat statsRowStat(int) { return {}; }

bool selectSetstatRow(KivaGame& game, const KivaUiOpenSurface& surface, const KivaUiZoneDefinition& zone,
                      sf::Vector2f point) {
    KivaUiRuntime* rt = game.commands.runtime;
    if (!surface.window || !rt || !game.world || !game.world->stats) return false;
    const auto rect = findZoneRect(*rt, surface.window->system_name, zone.system_name);
    if (!rect) return false;
    const KivaStatsWindowHit hit = statsWindowHit(zone, *rect, point);
    if (isAdminSetstatWindow(*surface.window)) return chooseSetstatStat(game, hit, *game.world->stats);
    if (hit.kind != kHitApply) return false;
    applyPendingStatChanges(game);
    return true;
}
