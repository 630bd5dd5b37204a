/*
 * Adds three command rows under "spells", all pointing at runSpellCommand, which tells them apart
 * by the command string and not the number.
 */
#include "game/spells/spell_command_rows.hpp"

#include "game/game.hpp"
#include "game/spells/spell_commands.hpp"

#include <string>

void registerSpellCommands(KivaGame& game) {
    static constexpr KivaCommandEntry kRows[] = {
        {44, "game:spellbook_assign_hotkey", runSpellCommand},
        {66, "game:spell_float_edit_toggle", runSpellCommand},
        {67, "game:spell_panel_settings", runSpellCommand},
    };
    (void)registerCommands(game.registries.commands, "spells", kRows);
}
