#include "game/features/friends_state.hpp"

namespace {
KivaFriendsState gFriendsState;
}

KivaFriendsState& friendsState() { return gFriendsState; }
