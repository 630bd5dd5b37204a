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
// A login's fresh start for the character's own game state: the magic-eye
// view, team, buffs, autoloot, auto actions, known spells, friends and the
// spell panels, with their files read and the spell and friend lists asked
// for over `session` (null: nothing is sent).
void resetGameForEntry(KivaGame& game, KivaGameSession* session, const std::string& characterName,
                       std::int32_t localEntityId);
// The attack mode the server accepted (0..2).
void setAttackMode(KivaGame& game, int mode);

// Ends editing states whose window lost the focus or closed.
void syncEditStatesWithFocus(KivaGame& game);
