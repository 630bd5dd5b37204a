/*
 * Binds the macro and harvesting control actions to text commands. Macro actions go through the
 * runtime's command runner, while harvesting actions call the auto-action dispatcher directly with
 * the current session and character. The handlers keep references to the game and the runtime, so
 * both must outlive the registered rows.
 */
#include "game/macros/macro_keys.hpp"

#include "game/core/notices.hpp"
#include "game/core/runtime_commands.hpp"
#include "game/game.hpp"
#include "game/macros/macro_input.hpp"
#include "ui/runtime/runtime.hpp"

#include <array>
#include <string>
#include <utility>

namespace {

struct HarvestKey {
    KivaControlAction action;
    const char* command;
};

}  // namespace

void registerMacroControlActions(KivaGame& game, KivaUiRuntime& runtime) {
    using Action = KivaControlAction;
    KivaControlActionRegistry& actions = game.registries.actions;
    static const std::array<std::pair<Action, const char*>, 4> kMacroCommands{{
        {Action::macro_record_start, "game:macro_record_start"},
        {Action::macro_record_stop, "game:macro_record_stop"},
        {Action::macro_run, "game:macro_run"},
        {Action::macro_stop, "game:macro_stop"},
    }};
    // Each handler owns a copy of its command text, so it does not depend on the loop variables.
    for (const auto& [action, command] : kMacroCommands)
        addControlActionRow(actions, action, "macros",
                            [&runtime, text = std::string(command)] { (void)runRuntimeCommand(runtime, text); });

    static constexpr std::array<HarvestKey, 5> kHarvestKeys{{
        {Action::fish, "game:auto_fish_plain"},
        {Action::fish_filter, "game:auto_fish_filter"},
        {Action::mine, "game:auto_mine_plain"},
        {Action::mine_filter, "game:auto_mine_filter"},
        {Action::harvest_stop, "game:auto_action_stop"},
    }};
    for (const HarvestKey& key : kHarvestKeys)
        addControlActionRow(actions, key.action, "macros", [&game, &runtime, key] {
            // Name and session are looked up at each key press, so the rows can be registered
            // before any session exists; without a name link the name is empty.
            const std::string name = game.appLinks.playerName ? game.appLinks.playerName() : std::string();
            // No zone was clicked: the default row height and the screen's bottom.
            (void)dispatchAutoActionCommand(game, key.command, connectedGameSession(game), runtime.dataRoot, name,
                                            nullptr, 28.0, runtime.screenHeight);
        });
}
