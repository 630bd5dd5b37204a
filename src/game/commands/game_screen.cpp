#include "game/commands/game_screen.hpp"

#include "game/features/team_state.hpp"
#include "game/game.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/item_instance.hpp"
#include "world/open_container.hpp"

// Minimal until the game interface is built.
void enterGameScreen(KivaGame&) {}
// Minimal until the game interface is built: only the team starts afresh.
void resetGameForEntry(KivaGame& game, KivaGameSession*, const std::string&, std::int32_t) { clearTeam(game.team); }
void setAttackMode(KivaGame& game, int mode) { game.commands.attackMode = mode; }
void closeStaleContainer(KivaGame& game) {
    KivaOpenContainer* container = game.commands.openContainer;
    if (!container || container->kind == 0 || !game.commands.runtime) return;
    const auto type = static_cast<KivaUiWindowType>(containerWindowType(container->kind));
    if (!isWindowTypeOpen(*game.commands.runtime, type)) *container = KivaOpenContainer{};
}
// Minimal until the game interface is built.
void checkConnectionLost() {}
// Minimal until the game interface is built.
void syncEditStatesWithFocus(KivaGame&) {}
