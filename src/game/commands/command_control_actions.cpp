/*
 * Ties ten control actions to command texts in one table and registers for each a callback that
 * runs its text through the runtime.
 */
#include "game/commands/command_control_actions.hpp"

#include "game/core/runtime_commands.hpp"
#include "game/game.hpp"

#include <array>
#include <string>
#include <utility>

void registerCommandControlActions(KivaGame& game, KivaUiRuntime& runtime) {
    using Action = KivaControlAction;
    static const std::array<std::pair<Action, const char*>, 10> kCommands{{
        {Action::attack_0, "game:attack_mode_0"},
        {Action::attack_1, "game:attack_mode_1"},
        {Action::attack_2, "game:attack_mode_2"},
        {Action::scheme_next, "game:target_scheme_next"},
        {Action::show_player_names, "game:setting:show_player_names"},
        {Action::show_guild_names, "game:setting:show_guild_names"},
        {Action::show_all_hp, "game:setting:show_all_hp"},
        {Action::show_spell_words, "game:setting:show_spell_words"},
        {Action::show_magic_particles, "game:setting:show_magic_particles"},
        {Action::map_overlay_transparent, "game:setting:map_overlay_transparent"},
    }};
    // Each callback owns a copy of its text but holds the runtime by reference, so the runtime
    // must outlive the rows in the action registry.
    for (const auto& [action, command] : kCommands)
        addControlActionRow(game.registries.actions, action, "commands",
                            [&runtime, text = std::string(command)] { (void)runRuntimeCommand(runtime, text); });
}
