#include "game/features/friends_actions.hpp"

// Minimal until the friends list is built: no candidates are gathered.
void prepareFriendsAdd(KivaGame&) {}
// Minimal until the friends list is built: nothing is sent.
void addFriendByName(KivaGame&, std::string_view) {}
// Minimal until the friends list is built: nothing is sent.
void deleteFriendByName(KivaGame&, std::string_view) {}
