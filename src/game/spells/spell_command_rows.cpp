#include "game/spells/spell_command_rows.hpp"

#include "game/game.hpp"
#include "game/spells/control_commands.hpp"

#include <string>

void registerSpellCommands(KivaGame& game) {
    static constexpr KivaCommandEntry kRows[] = {
        // The controls window.
        {41, "game:target_scheme_next", runControlCommand},
        {42, "game:combat_mode", runControlCommand},
        {43, "game:controls_assign", runControlCommand},
        // The spellbook and the spell panels.
        {44, "game:spellbook_assign_hotkey", runSpellCommand},
        {66, "game:spell_float_edit_toggle", runSpellCommand},
        {67, "game:spell_panel_settings", runSpellCommand},
    };
    (void)registerCommands(game.registries.commands, "spells", kRows);
}
