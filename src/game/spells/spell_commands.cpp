/*
 * Carries out the spell commands that runSpellCommand picks by their string. Assigning a hotkey
 * and opening the panel settings need the UI runtime and go through withFeatureContext, while the
 * float edit toggle works on the game alone. Assigning only gathers the spell's words, present
 * hotkey and conflicts into a modal prompt; no binding changes here.
 */
#include "game/spells/spell_commands.hpp"

#include "game/game.hpp"
#include "game/core/feature_context.hpp"
#include "game/controls/control_commands.hpp"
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

constexpr int kKnownSpellsSource = 0;

bool assignSpellbookHotkey(KivaFeatureContext& c) {
    KivaGame& game = c.game;
    const KivaUiCommandSource* source = tableCommandSource(c.runtime);
    KivaUiRuntime* rt = &c.runtime;
    // False is returned only when the command did not come from a point in the known spells table.
    // Past this check each exit returns true, even if no prompt opens.
    if (!source || !source->hasPoint || !source->hasZoneRect ||
        source->zone->table_content_source != kKnownSpellsSource)
        return false;
    if (!rt->gameHooks.selectTableRowAt || !rt->listScrollStates) return true;
    KivaUiListZoneScrollState& state = listScrollStateFor(*rt->listScrollStates, tableListKey(*source));
    int row = -1;
    std::string words;
    if (!rt->gameHooks.selectTableRowAt(*source->window, *source->zone, source->zoneRect, source->point.x,
                                        source->point.y, state, row, words) ||
        words.empty())
        return true;
    if (!game.knownSpells.loaded) return true;
    // The row's words must match a spell in the loaded list, so a row whose text is no known spell
    // opens no prompt.
    bool known = false;
    for (const KivaKnownSpell& spell : game.knownSpells.spells) known = known || spell.words == words;
    if (!known) return true;
    KivaModalPromptRequest request;
    request.kind = kSpellPromptSpellbook;
    // The words identify the spell in the prompt, as they do in the hotkey and conflict lookups.
    request.subjectId = words;
    request.initialText = spellbookHotkeyFor(game, words);
    request.conflictsFor = hotkeyConflictTexts(spellbookConflicts(game, words));
    openModalPrompt(game.controls.prompt, request);
    return true;
}

bool toggleFloatEdit(KivaGame& game) {
    KivaSpellHud& layout = game.spellPanels;
    layout.floatEdit = !layout.floatEdit;
    // Called after the flip, so it receives the new state.
    hudEditToggled(game, game.spellHud.settingsRoot, layout.floatEdit);
    return true;
}

bool openSpellPanelSettings(KivaFeatureContext& c) {
    (void)openWindowWithZoneKind(c.runtime, KivaUiZoneKind::spell_panel_settings, false);
    return true;
}

}  // namespace

std::string spellbookHotkeyFor(const KivaGame& game, const std::string& words) {
    return spellbookHotkeyFor(game.spellPanels, words);
}
void closeBuffPanelMenu(KivaBuffPanelState& state) {
    closePopupMenu(state.menu);
    if (state.pendingMenuChoice < 0) state.menuCell = -1;  // a pending choice still needs its cell
}

bool runSpellCommand(KivaGame& game, const std::string& command) {
    if (command == "game:spellbook_assign_hotkey") return withFeatureContext(game, false, assignSpellbookHotkey);
    if (command == "game:spell_float_edit_toggle") return toggleFloatEdit(game);
    if (command == "game:spell_panel_settings") return withFeatureContext(game, true, openSpellPanelSettings);
    // A command string that matches none of these does nothing and still returns true.
    return true;
}
