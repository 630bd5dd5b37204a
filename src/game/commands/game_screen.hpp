#pragma once
// The game interface's part of the frame loop: entering the game screen and
// the attack mode.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class KivaGameSession;

struct KivaGame;
struct KivaLoginFields;
struct KivaPlayerStats;
struct KivaUiRuntime;

// The game side of entering the game screen: the chat views and account,
// the inventory-received flag, the open container, the forge focus check.
void enterGameScreen(KivaGame& game, std::string_view account, std::string_view characterName);
// A login's fresh start for the magic eye, the team and the friends, with
// the friends list asked of the connected session.
void resetGameForEntry(KivaGame& game);
// The login's autoloot: the switches from its reply and the settings, the
// rarities from the character's file.
void enterAutolootAfterLogin(KivaGame& game, const KivaLoginFields& login, const std::filesystem::path& root,
                             std::string_view characterName);
// The stats of the entry: a new character's allocation starts empty, then
// takes them.
void takeEntryStats(KivaGame& game, const KivaPlayerStats& stats);
// The login asks for attack mode 2; the mode follows when it is accepted.
void requestEntryAttackMode(KivaGame& game, KivaGameSession& session);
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

