#include "game/controls/control_commands.hpp"

#include "game/controls/control_settings.hpp"
#include "game/controls/control_tables.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/game_interface.hpp"
#include "game/controls/hotkey_conflicts.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/controls/mouse_gestures.hpp"
#include "game/game.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/toggle_buttons.hpp"
#include "widgets/modal_prompt.hpp"

#include <utility>

namespace {

constexpr int kKeyCapturePrompt = 3;

// The key-capture prompt for the selected cell of the controls table.
bool assignControl(KivaFeatureContext& c) {
    KivaGame& game = c.game;
    const KivaUiCommandSource* source = tableCommandSource(c.runtime);
    if (!source || !c.runtime.listScrollStates) return true;
    const KivaUiListZoneScrollState& state = listScrollStateFor(*c.runtime.listScrollStates, tableListKey(*source));
    const std::string row = state.selectedRowKey;
    const std::string column = state.selectedColumnKey;
    setControlsWindowDefinitions(game.controls, &c.runtime.profile.windows);
    if (row.empty() || !isEditableBindingCell(game.controls, row, column)) return true;
    KivaModalPromptRequest request;
    request.kind = kKeyCapturePrompt;
    request.extraText1 = bindingCellCaption(game.controls, row, column);
    request.initialText = bindingCellCombo(game.controls, row, column);
    request.pointerMode = isGestureBindingKey(game.controls, row) ? 1 : 0;
    request.ownId = bindingOwnerKey(row, column);
    request.actionId = row;
    request.group = column;
    request.conflictsFor = hotkeyConflictTexts([&game, row, column](std::string_view combination) {
        return game.links.bindingConflicts ? game.links.bindingConflicts(game, row, column, combination)
                                           : std::vector<KivaSpellHotkeyConflict>{};
    });
    openModalPrompt(game.controls.prompt, request);
    return true;
}

}  // namespace

void registerControlCommands(KivaGame& game) {
    static constexpr KivaCommandEntry kRows[] = {
        {41, "game:target_scheme_next", runControlCommand},
        {42, "game:combat_mode", runControlCommand},
        {43, "game:controls_assign", runControlCommand},
    };
    (void)registerCommands(game.registries.commands, "controls", kRows);
}

bool runControlCommand(KivaGame& game, const std::string& command) {
    if (command == "game:target_scheme_next") {
        cycleTargetScheme(game.controls);
        persistGameToggles(game);
    } else if (command == "game:combat_mode") {
        toggleCombatMode(game.controls);
    } else if (command == "game:controls_assign") {
        return withFeatureContext(game, true, assignControl);
    }
    return true;
}

void cycleTargetScheme(KivaControlBindings& controls) { setTargetScheme(controls, (getTargetScheme(controls) + 1) % 3); }

// The row's action, step, window or gesture names the cell.
std::string bindingCellCaption(const KivaControlBindings& controls, const std::string& row, const std::string&) {
    if (row.size() >= 5 && row.starts_with("win.") && controls.windowDefinitions)
        for (const KivaUiWindowDefinition& w : *controls.windowDefinitions)
            if (w.system_name == row.substr(4)) return windowLabel(w);
    std::string profession, gesture;
    if (parseGestureRowKey(controls, row, profession, gesture)) return gestureLabel(*findGesture(gesture));
    return controlLabel(row);
}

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
    return [conflicts = std::move(conflicts)](std::string_view combination) {
        std::vector<std::string> texts;
        for (KivaSpellHotkeyConflict& c : conflicts(combination)) texts.push_back(std::move(c.text));
        return texts;
    };
}
