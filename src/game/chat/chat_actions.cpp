/*
 * Adds one handler per chat action; each run visits the surfaces open at that moment and passes
 * the action's name along.
 */
#include "game/chat/chat_actions.hpp"

#include "game/chat/chat_view_input.hpp"
#include "game/game.hpp"
#include "ui/runtime/open_surface.hpp"

// The handlers keep references to game and runtime, so both must outlive the registered actions.
void registerChatControlActions(KivaGame& game, KivaUiRuntime& runtime) {
    for (const auto& [action, name] : {std::pair{KivaControlAction::chat_expand, "chat_expand"},
                                       std::pair{KivaControlAction::chat_clear, "chat_clear"}})
        addControlActionRow(game.registries.actions, action, "chat", [&game, &runtime, name = name] {
            forEachOpenSurface(runtime,
                               [&](const KivaUiOpenSurface& surface) { clearMainChatOnCommand(game, surface, name); });
        });
}
