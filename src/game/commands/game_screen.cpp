#include "game/commands/game_screen.hpp"

#include "game/game.hpp"

// The chat views start afresh; the kept recall lines stay only for the
// character that left them.
void enterGameScreen(KivaGame& game, std::string_view account, std::string_view characterName) {
    dropForeignSharedSentLines(game.chat, characterName);
    clearChatViewStates(game.chat);
    setChatAccount(game.chat, account);
}
// Minimal until the game interface is built: only the team starts afresh.
void resetGameForEntry(KivaGame& game, KivaGameSession*, const std::string&, std::int32_t) { clearTeam(game.team); }
void setAttackMode(KivaGame& game, int mode) { game.commands.attackMode = mode; }
// Minimal until the game interface is built.
void syncEditStatesWithFocus(KivaGame&) {}
