#pragma once
// The friends list's slash commands typed into the chat: /addfriend and
// /delfriend.

#include "game/events/chat_state.hpp"

#include <string_view>

struct KivaGame;

KivaFriendsSlashResult parseFriendsSlashCommand(std::string_view line);

// The chat router's rows of /addfriend and /delfriend: with an open
// session a valid name is added to or deleted from the friends list.
void registerFriendsSlashCommands(KivaGame& game);
