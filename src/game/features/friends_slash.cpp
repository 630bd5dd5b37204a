#include "game/features/friends_slash.hpp"

// Minimal until the friends list is built: no line is a friends command.
KivaFriendsSlashResult parseFriendsSlashCommand(std::string_view) { return {}; }
