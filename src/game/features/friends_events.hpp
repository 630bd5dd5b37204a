#pragma once
// What the server's friend news does to the friends list.

#include <string_view>

struct KivaEventRegistry;
struct KivaFriendsState;

// The friend is online: marked, added when missing, the list re-sorted.
void onFriendOnline(KivaFriendsState& friends, std::string_view name);
// The friend went offline: marked, the list re-sorted.
void onFriendOffline(KivaFriendsState& friends, std::string_view name);

// Codes 30 (a friend came online) and 31 (went offline).
void registerFriendsEvents(KivaEventRegistry& events);
