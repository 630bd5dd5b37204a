#pragma once
// The "game:admin:" commands of the administrator's windows.

#include <string>
#include <string_view>

struct KivaGame;

// One "game:admin:" command; false when it needed the session and had none.
bool runAdminCommand(KivaGame& game, const std::string& command);
// False offline; a text over 180 characters shows "Message too long".
bool silenceAdminTarget(KivaGame& game);
// False offline; the request refuses a payload over 180 characters.
bool banAdminTarget(KivaGame& game);

// The chat menu's actions on a speaker. Silence and ban store the name, the
// lines around the chosen one and that line, then open their window with
// fresh name candidates and preview. Clone and tekra store the name and,
// when connected, say their text; a failure shows "Admin command failed".
void openAdminBanFromChat(KivaGame& game, std::string_view name, std::string_view preview, std::string_view anchor);
void openAdminSilenceFromChat(KivaGame& game, std::string_view name, std::string_view preview, std::string_view anchor);
void cloneFromChat(KivaGame& game, std::string_view name);
void tekraFromChat(KivaGame& game, std::string_view name);
