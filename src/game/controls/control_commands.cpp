/*
 * Runs the commands of the controls window and prepares the key-capture prompt for a binding. A
 * command name arrives in runControlCommand, which changes the scheme or the combat mode directly,
 * or goes through assignControl. That path works out the selected table cell from the command's
 * source, then fills a prompt request with the cell's caption, present combination and clash
 * search. The table selection is read from the runtime's scroll states, keyed by window and zone
 * name.
 */
#include "game/controls/control_commands.hpp"

#include "base/localisation.hpp"
#include "game/controls/control_settings.hpp"
#include "game/controls/control_tables.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/notices.hpp"
#include "game/controls/hotkey_conflicts.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/controls/mouse_gestures.hpp"
#include "game/game.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/toggle_buttons.hpp"
#include "widgets/modal_prompt.hpp"

#include <optional>
#include <utility>

namespace {

constexpr int kKeyCapturePrompt = 3;

// Holds copies of the keys, so the cell stays usable if the table's scroll state changes or goes
// away.
struct SelectedCell {
    std::string row;
    std::string column;
};

// The selected cell of one table, when the player may bind it.
std::optional<SelectedCell> assignableCell(const KivaControlBindings& controls, const KivaUiRuntime& runtime,
                                           const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone) {
    // The key must have the same form as tableListKey builds. A table without a stored state has
    // no selection, so it yields no cell.
    const auto found = runtime.listScrollStates->find(window.system_name + "/" + zone.system_name);
    if (found == runtime.listScrollStates->end()) return std::nullopt;
    const KivaUiListZoneScrollState& state = found->second;
    if (state.selectedRowKey.empty() || !isEditableBindingCell(controls, state.selectedRowKey, state.selectedColumnKey))
        return std::nullopt;
    return SelectedCell{state.selectedRowKey, state.selectedColumnKey};
}

// The cell the command assigns: the pressed table's selected cell, or, from
// a button, the first table of the button's window whose selected cell can
// be bound.
std::optional<SelectedCell> cellToAssign(const KivaControlBindings& controls, const KivaUiRuntime& runtime) {
    const KivaUiCommandSource* source = currentCommandSource(runtime);
    if (!source || !source->window || !source->zone || !runtime.listScrollStates) return std::nullopt;
    // A pressed table answers for itself alone: if its selected cell cannot be bound, no other
    // table of the window is tried.
    if (tableCommandSource(runtime)) return assignableCell(controls, runtime, *source->window, *source->zone);
    for (const KivaUiZoneDefinition& zone : source->window->zones)
        if (!zone.archived && zoneKindHas(zone.kind, KivaUiZoneKindTrait::sourcedTable))
            if (std::optional<SelectedCell> cell = assignableCell(controls, runtime, *source->window, zone))
                return cell;
    return std::nullopt;
}

// The key-capture prompt for the selected cell of the controls table.
bool assignControl(KivaFeatureContext& c) {
    KivaGame& game = c.game;
    // Done first because bindingCellCaption needs the current windows to name a "win." row.
    setControlsWindowDefinitions(game.controls, &c.runtime.profile.windows);
    const std::optional<SelectedCell> cell = cellToAssign(game.controls, c.runtime);
    // The command counts as handled here too; the player gets a notice and no prompt opens.
    if (!cell) {
        pushNotice(game, tr("game.controls.msg.choose_cell", "Сначала выберите клетку таблицы"));
        return true;
    }
    const std::string row = cell->row;
    const std::string column = cell->column;
    KivaModalPromptRequest request;
    request.kind = kKeyCapturePrompt;
    request.extraText1 = bindingCellCaption(game.controls, row, column);
    request.initialText = bindingCellCombo(game.controls, row, column);
    request.pointerMode = isGestureBindingKey(game.controls, row) ? 1 : 0;
    request.ownId = bindingOwnerKey(row, column);
    request.actionId = row;
    request.group = column;
    // The search runs after this function has returned, so row and column are captured by value,
    // while game is held by reference and must outlive the prompt. The link is looked up at each
    // search, and an unset one simply gives no clashes.
    request.conflictsFor = hotkeyConflictTexts([&game, row, column](std::string_view combination) {
        return game.links.bindingConflicts ? game.links.bindingConflicts(game, row, column, combination)
                                           : std::vector<KivaSpellHotkeyConflict>{};
    });
    openModalPrompt(game.controls.prompt, request);
    return true;
}

}  // namespace

void registerControlCommands(KivaGame& game) {
    // Each name must match a comparison in runControlCommand exactly; a row added without its
    // branch there would do nothing and still return true.
    static constexpr KivaCommandEntry kRows[] = {
        {41, "game:target_scheme_next", runControlCommand},
        {42, "game:combat_mode", runControlCommand},
        {43, "game:controls_assign", runControlCommand},
    };
    (void)registerCommands(game.registries.commands, "controls", kRows);
}

bool runControlCommand(KivaGame& game, const std::string& command) {
    if (command == "game:target_scheme_next") {
        // The scheme is part of the saved settings, so the toggles are persisted afterwards;
        // combat mode below is not saved and needs no such step.
        cycleTargetScheme(game.controls);
        persistGameToggles(game);
    } else if (command == "game:combat_mode") {
        toggleCombatMode(game.controls);
    } else if (command == "game:controls_assign") {
        return withFeatureContext(game, true, assignControl);
    }
    return true;
}

void cycleTargetScheme(KivaControlBindings& controls) {
    // From the default 1 the scheme goes to 2, and then (2 + 1) % 3 gives 0.
    setTargetScheme(controls, (getTargetScheme(controls) + 1) % 3);
}

// The row's action, step, window or gesture names the cell.
std::string bindingCellCaption(const KivaControlBindings& controls, const std::string& row, const std::string&) {
    // At least five characters means a name follows "win."; the row "win.bag" is compared as
    // "bag". A window that is not in the list falls through to the label lookups below.
    if (row.size() >= 5 && row.starts_with("win.") && controls.windowDefinitions)
        for (const KivaUiWindowDefinition& w : *controls.windowDefinitions)
            if (w.system_name == row.substr(4)) return windowLabel(w);
    std::string profession, gesture;
    if (parseGestureRowKey(controls, row, profession, gesture)) return gestureLabel(*findGesture(gesture));
    return controlLabel(row);
}

// A non-null result has both window and zone set, which tableListKey relies on. cellToAssign uses
// the null result to tell a button from a table.
const KivaUiCommandSource* tableCommandSource(const KivaUiRuntime& runtime) {
    const KivaUiCommandSource* source = currentCommandSource(runtime);
    if (!source || !source->window || !source->zone ||
        !zoneKindHas(source->zone->kind, KivaUiZoneKindTrait::sourcedTable))
        return nullptr;
    return source;
}

std::string tableListKey(const KivaUiCommandSource& source) {
    return source.window->system_name + "/" + source.zone->system_name;
}

std::function<std::vector<std::string>(std::string_view)> hotkeyConflictTexts(
    std::function<std::vector<KivaSpellHotkeyConflict>(std::string_view)> conflicts) {
    // The search function is moved into the returned one, which then owns it and runs it afresh
    // for each combination.
    return [conflicts = std::move(conflicts)](std::string_view combination) {
        std::vector<std::string> texts;
        for (KivaSpellHotkeyConflict& c : conflicts(combination)) texts.push_back(std::move(c.text));
        return texts;
    };
}
