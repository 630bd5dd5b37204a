#include "game/commands/game_screen.hpp"

#include "game/game.hpp"

// Minimal until the game interface is built.
void enterGameScreen(KivaGame&) {}
// Minimal until the game interface is built: only the team starts afresh.
void resetGameForEntry(KivaGame& game, KivaGameSession*, const std::string&, std::int32_t) { clearTeam(game.team); }
void setAttackMode(KivaGame& game, int mode) { game.commands.attackMode = mode; }
// Minimal until the game interface is built.
void syncEditStatesWithFocus(KivaGame&) {}
