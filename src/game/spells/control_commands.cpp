/*
 * Runs the text commands of the controls window, the spellbook and the spell panels. The two
 * hotkey commands start from the table the command came from, find the row there and open the
 * shared prompt in game.controls.prompt; each request carries a callback that lists the clashes of
 * a combination. The other commands change a setting or open a window directly. An unrecognised
 * command does nothing and returns true, so false comes only from a spellbook press outside the
 * known spells table.
 */
#include "game/spells/control_commands.hpp"

#include "game/game.hpp"
#include "game/controls/control_settings.hpp"
#include "game/controls/control_tables.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/controls/mouse_gestures.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "game/spells/spell_hud_upkeep.hpp"
#include "game/spells/hotkey_conflict_providers.hpp"
#include "game/spells/spell_slot_menu.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/toggle_buttons.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/modal_prompt.hpp"

#include <string>
#include <vector>

namespace {

constexpr int kKeyCapturePrompt = 3;
constexpr int kKnownSpellsSource = 0;

void persist(KivaGame& game) {
    if (game.appLinks.runtime) persistToggleStates(*game.appLinks.runtime);
}

// Adapts a conflict finder to the plain strings the prompt takes. The finder is moved into the
// returned function, so it can still be called after the command has returned.
std::function<std::vector<std::string>(std::string_view)> conflictTexts(KivaHotkeyConflictFn conflicts) {
    return [conflicts = std::move(conflicts)](std::string_view combination) {
        std::vector<std::string> texts;
        for (KivaSpellHotkeyConflict& c : conflicts(combination)) texts.push_back(std::move(c.text));
        return texts;
    };
}

// Null also when there is no runtime, so a caller that got a source may use the runtime, window
// and zone without checking them again.
const KivaUiCommandSource* tableSource(const KivaGame& game) {
    const KivaUiRuntime* rt = game.appLinks.runtime;
    const KivaUiCommandSource* source = rt ? currentCommandSource(*rt) : nullptr;
    if (!source || !source->window || !source->zone || source->zone->kind != KivaUiZoneKind::table_content)
        return nullptr;
    return source;
}

std::string listKey(const KivaUiCommandSource& source) {
    return source.window->system_name + "/" + source.zone->system_name;
}

// The key-capture prompt for the selected cell of the controls table.
bool assignControl(KivaGame& game) {
    const KivaUiCommandSource* source = tableSource(game);
    KivaUiRuntime* rt = game.appLinks.runtime;
    if (!source || !rt->listScrollStates) return true;
    const KivaUiListZoneScrollState& state = listScrollStateFor(*rt->listScrollStates, listKey(*source));
    const std::string row = state.selectedRowKey;
    const std::string column = state.selectedColumnKey;
    // Set before the cell is queried, because bindingCellCaption looks up the label of a "win."
    // row in these definitions.
    setControlsWindowDefinitions(game.controls, &rt->profile.windows);
    // An empty row means nothing is selected; that or a cell that cannot be edited ends the
    // command without a prompt.
    if (row.empty() || !isEditableBindingCell(game.controls, row, column)) return true;
    KivaModalPromptRequest request;
    request.kind = kKeyCapturePrompt;
    request.extraText1 = bindingCellCaption(game.controls, row, column);
    request.initialText = bindingCellCombo(game.controls, row, column);
    request.pointerMode = isGestureBindingKey(game.controls, row) ? 1 : 0;
    // For a row that is no gesture this is the same key conflictsExceptKey skips, so the cell's
    // present combination is not listed against itself.
    request.ownId = bindingOwnerKey(row, column);
    request.actionId = row;
    request.group = column;
    request.conflictsFor = conflictTexts(conflictsExceptKey(game, row, column));
    openModalPrompt(game.controls.prompt, request);
    return true;
}

bool assignSpellbookHotkey(KivaGame& game) {
    const KivaUiCommandSource* source = tableSource(game);
    KivaUiRuntime* rt = game.appLinks.runtime;
    // The row is found from the pointer, not from the stored selection, so both the press point
    // and the zone rectangle are required.
    if (!source || !source->hasPoint || !source->hasZoneRect ||
        source->zone->table_content_source != kKnownSpellsSource)
        return false;
    // From here on the press belongs to the spellbook table, so each dead end returns true without
    // a prompt: no hook, no words under the pointer, spells not loaded, or words not in the known
    // list.
    if (!rt->gameHooks.selectTableRowAt || !rt->listScrollStates) return true;
    KivaUiListZoneScrollState& state = listScrollStateFor(*rt->listScrollStates, listKey(*source));
    int row = -1;
    std::string words;
    if (!rt->gameHooks.selectTableRowAt(*source->window, *source->zone, source->zoneRect, source->point.x,
                                        source->point.y, state, row, words) ||
        words.empty())
        return true;
    if (!game.knownSpells.loaded) return true;
    bool known = false;
    for (const KivaKnownSpell& spell : game.knownSpells.spells) known = known || spell.words == words;
    if (!known) return true;
    KivaModalPromptRequest request;
    request.kind = kSpellPromptSpellbook;
    request.subjectId = words;
    request.initialText = spellbookHotkeyFor(game, words);
    request.conflictsFor = conflictTexts(spellbookConflicts(game, words));
    openModalPrompt(game.controls.prompt, request);
    return true;
}

bool toggleFloatEdit(KivaGame& game) {
    KivaSpellHud& layout = game.spellPanels;
    layout.floatEdit = !layout.floatEdit;
    // Runs after the flip, so it receives the new state.
    onHudEditModeChanged(game, game.spellHud.settingsRoot, layout.floatEdit);
    return true;
}

bool openSpellPanelSettings(KivaGame& game) {
    if (game.appLinks.runtime)
        (void)openWindowWithZoneKind(*game.appLinks.runtime, KivaUiZoneKind::spell_panel_settings, false);
    return true;
}

}  // namespace

// The remainder wraps the scheme: 0 to 1, 1 to 2, and 2 to (2 + 1) % 3 = 0.
void cycleTargetScheme(KivaControlBindings& controls) { setTargetScheme(controls, (getTargetScheme(controls) + 1) % 3); }
// The row's action, step, window or gesture names the cell.
std::string bindingCellCaption(const KivaControlBindings& controls, const std::string& row, const std::string&) {
    // Five characters leave at least one after the prefix: "win.bag" looks up "bag". With no
    // matching definition the row falls through to the gesture and control labels.
    if (row.size() >= 5 && row.starts_with("win.") && controls.windowDefinitions)
        for (const KivaUiWindowDefinition& w : *controls.windowDefinitions)
            if (w.system_name == row.substr(4)) return windowLabel(w);
    std::string profession, gesture;
    if (parseGestureRowKey(controls, row, profession, gesture)) return gestureLabel(*findGesture(gesture));
    return controlLabel(row);
}
std::string spellbookHotkeyFor(const KivaGame& game, const std::string& words) {
    return spellbookHotkeyFor(game.spellPanels, words);
}
void closeBuffPanelMenu(KivaBuffPanelState& state) {
    closePopupMenu(state.menu);
    if (state.pendingMenuChoice < 0) state.menuCell = -1;  // a pending choice still needs its cell
}

bool runControlCommand(KivaGame& game, const std::string& command) {
    if (command == "game:target_scheme_next") {
        cycleTargetScheme(game.controls);
        // Only the scheme change is persisted here; the combat mode branch leaves this out.
        persist(game);
    } else if (command == "game:combat_mode") {
        toggleCombatMode(game.controls);
    } else if (command == "game:controls_assign") {
        return assignControl(game);
    }
    return true;
}

bool runSpellCommand(KivaGame& game, const std::string& command) {
    if (command == "game:spellbook_assign_hotkey") return assignSpellbookHotkey(game);
    if (command == "game:spell_float_edit_toggle") return toggleFloatEdit(game);
    if (command == "game:spell_panel_settings") return openSpellPanelSettings(game);
    return true;
}
