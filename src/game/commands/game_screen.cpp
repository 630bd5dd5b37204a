#include "game/commands/game_screen.hpp"

#include "game/commands/window_refresh_requests.hpp"
#include "game/game.hpp"

// The chat views start afresh; the kept recall lines stay only for the
// character that left them.
void enterGameScreen(KivaGame& game, std::string_view account, std::string_view characterName) {
    dropForeignSharedSentLines(game.chat, characterName);
    clearChatViewStates(game.chat);
    setChatAccount(game.chat, account);
}
// Minimal until the game interface is built: the team and the friends start
// afresh, and the friends list is asked for.
void resetGameForEntry(KivaGame& game, KivaGameSession*, const std::string&, std::int32_t) {
    clearTeam(game.team);
    resetFriendsState(game.friends);
    (void)requestFriendsList(game);
}
void setAttackMode(KivaGame& game, int mode) { game.commands.attackMode = mode; }
// Minimal until the game interface is built.
void syncEditStatesWithFocus(KivaGame&) {}
