#pragma once
// The "game:admin:" commands of the administrator's windows.

#include <string>

struct KivaGame;

// One "game:admin:" command; false when it needed the session and had none.
bool runAdminCommand(KivaGame& game, const std::string& command);
// False offline; a text over 180 characters shows "Message too long".
bool silenceAdminTarget(KivaGame& game);
// False offline; the request refuses a payload over 180 characters.
bool banAdminTarget(KivaGame& game);
