#pragma once
// What the friends list does for the context menu and the chat: adding and
// removing a friend, and preparing the add-friend window.

#include <string_view>

struct KivaGame;

// Fills the add-friend window's name candidates before it opens.
void prepareFriendsAdd(KivaGame& game);
void addFriendByName(KivaGame& game, std::string_view name);
void deleteFriendByName(KivaGame& game, std::string_view name);
