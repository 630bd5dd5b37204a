#pragma once
// The login handshake: version line, version byte, session key, then the
// character name, password and locale lines, and the login reply.

#include "net/game_session.hpp"

#include <string>
#include <string_view>

struct KivaLoginFields {
    int tileX = 0;
    int tileY = 0;
    int mapId = 0;
    int playerId = 0;
    int fifth = 150;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
};

struct KivaLoginFetchResult {
    std::string error;
    KivaLoginFields fields;
    KivaGameSession session;
};

// Takes the next number off the cursor: the part before the first ":" (or
// the whole text) read as a decimal number, 0 when none; the text up to and
// including that ":" is removed.
int takeColonInt(std::string_view& cursor);
