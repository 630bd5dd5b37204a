#include "game/spells/spell_command_rows.hpp"

#include "game/game.hpp"

#include <string>

namespace {

// Minimal until the controls window is built.
bool runControlCommand(KivaGame&, const std::string&) { return true; }
// Minimal until the spell panels are built.
bool runSpellCommand(KivaGame&, const std::string&) { return true; }

}  // namespace

void registerSpellCommands(KivaGame& game) {
    static constexpr KivaCommandEntry kRows[] = {
        {41, "game:target_scheme_next", runControlCommand},
        {42, "game:combat_mode", runControlCommand},
        {43, "game:controls_assign", runControlCommand},
        {44, "game:spellbook_assign_hotkey", runSpellCommand},
        {66, "game:spell_float_edit_toggle", runSpellCommand},
        {67, "game:spell_panel_settings", runSpellCommand},
    };
    (void)registerCommands(game.registries.commands, "spells", kRows);
}
