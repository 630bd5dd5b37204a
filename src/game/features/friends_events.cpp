#include "game/features/friends_events.hpp"

#include "game/features/friends_state.hpp"

// Minimal until the friends list is built.
void onFriendOnline(KivaFriendsState&, std::string_view) {}
// Minimal until the friends list is built.
void onFriendOffline(KivaFriendsState&, std::string_view) {}
