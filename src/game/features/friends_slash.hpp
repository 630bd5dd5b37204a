#pragma once
// The friends list's slash commands typed into the chat: /addfriend and
// /delfriend.

#include "game/events/chat_state.hpp"

#include <string_view>

KivaFriendsSlashResult parseFriendsSlashCommand(std::string_view line);
