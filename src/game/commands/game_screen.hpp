#pragma once
// The game interface's part of the frame loop: entering the game screen and
// the attack mode.

#include <cstdint>
#include <string>
#include <string_view>

class KivaGameSession;

struct KivaGame;

// The game side of entering the game screen: the chat views and account,
// the inventory-received flag, the open container, the forge focus check.
void enterGameScreen(KivaGame& game, std::string_view account, std::string_view characterName);
// A login's fresh start for the team and the friends, with the friends list
// asked of the connected session.
void resetGameForEntry(KivaGame& game);
// The attack mode the server accepted (0..2).
void setAttackMode(KivaGame& game, int mode);

