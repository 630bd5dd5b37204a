/*
 * Turns a press on a stats row into the position and value of the set-stat form. The row is mapped
 * twice, to the position stored in the form and to the index of the player's value; both are
 * written through the editable owners, then shown in an open edit.
 */
#include "game/features/admin_setstat.hpp"

#include "game/core/feature_context.hpp"
#include "game/features/stats_window.hpp"
#include "game/game.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/zone_text_edit.hpp"
#include "widgets/text_field.hpp"
#include "world/player_stats.hpp"

#include <string>

namespace {

// An edit open on the key shows the number just stored.
void showInEdit(KivaGame& game, std::string_view key, int value) {
    // Edits on other keys keep what the user is typing.
    KivaUiZoneTextEdit* edit = game.textFields.zoneEdit;
    if (edit && edit->active && edit->key == key) setTextFieldText(edit->field, std::to_string(value));
}

}  // namespace

bool chooseSetstatStat(KivaFeatureContext& c, const KivaStatsWindowHit& hit, const KivaPlayerStats& stats) {
    KivaGame& game = c.game;
    if (hit.kind == KivaStatsClick::none || hit.kind == KivaStatsClick::apply) return false;
    const int position = setstatPosOfStatsRow(hit.row);
    const int index = wirePosOfStatsRow(hit.row);
    // Rows without a counterpart are refused here, before the index is used on stats.values.
    if (position < 0 || index < 0 || index >= kStatValueSlots) return false;
    const KivaUiEditableOwners& owners = c.runtime.editableOwners;
    // Carries the low 32 bits over unchanged, so a negative value stays negative.
    const int value = static_cast<int>(static_cast<std::uint32_t>(stats.values[static_cast<std::size_t>(index)]));
    (void)setEditableNumber(owners, "Client.Admin.SetstatPos", position, nullptr, 0);
    (void)setEditableNumber(owners, "Client.Admin.SetstatValue", value, nullptr, 0);
    // Read back from the admin values after both writes, so the edit shows what is stored.
    showInEdit(game, "Client.Admin.SetstatPos", game.admin.values.setstatPos);
    showInEdit(game, "Client.Admin.SetstatValue", game.admin.values.setstatValue);
    return true;
}
