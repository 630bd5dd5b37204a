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
// The team and the friends start afresh and the friends list is asked for;
// the other features reset their own state at login.
void resetGameForEntry(KivaGame& game) {
    clearTeam(game.team);
    resetFriendsState(game.friends);
    (void)requestFriendsList(game);
}
void setAttackMode(KivaGame& game, int mode) { game.commandState.attackMode = mode; }
