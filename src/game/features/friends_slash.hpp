#pragma once
// The friends list's slash commands typed into the chat: /addfriend and
// /delfriend.

#include "game/core/slash_registry.hpp"

#include <string>
#include <string_view>

struct KivaGame;

struct KivaFriendsSlashResult {
    int command = 0;
    bool valid = false;
    std::string name;
    std::string error;  // why the name was refused
};

KivaFriendsSlashResult parseFriendsSlashCommand(std::string_view line);

// The chat router's rows of /addfriend and /delfriend: with an open
// session a valid name is added to or deleted from the friends list; without
// one the line is refused with the notice that it needs the server.
void registerFriendsSlashCommands(KivaGame& game);
