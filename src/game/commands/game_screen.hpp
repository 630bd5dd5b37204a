#pragma once
// The game interface's part of the frame loop: entering the game screen and
// the attack mode.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class KivaGameSession;

struct KivaGame;
struct KivaUiRuntime;

// The game side of entering the game screen: the chat views and account,
// the inventory-received flag, the open container, the forge focus check.
void enterGameScreen(KivaGame& game, std::string_view account, std::string_view characterName);
// A login's fresh start for the team and the friends, with the friends list
// asked of the connected session.
void resetGameForEntry(KivaGame& game);
// The game side of leaving: the recall lines kept for the character that
// was in game, its autoloot file written, the friends and autoloot reset.
void leaveGameScreen(KivaGame& game, const std::filesystem::path& root, bool inGame, std::string_view characterName);
// After the session closed: the trade windows forget what it showed.
void forgetGameSession(KivaGame& game);
// After the login's first snapshot: the equipment view follows the worn items.
void refreshGameAfterSnapshot(KivaGame& game);
// The player's death and return to life: at death the macro stops and every
// window closes; while dead the restore window is open, and it closes once
// the player lives again.
void followPlayerLife(KivaGame& game, KivaUiRuntime& runtime, int hp, int previousHp);
// The player starts to move: the magic eye's timer starts, and offline the
// playing macro stops.
void onPlayerStartsMoving(KivaGame& game, std::uint64_t nowMs, bool online);
// The attack mode the server accepted (0..2).
void setAttackMode(KivaGame& game, int mode);

