#pragma once
// What a freshly opened window asks of the server: the known spells and the
// friends list (the stats come from game/core/stats_refresh).

struct KivaGame;

void requestKnownSpells(KivaGame& game);
// FL: the friends list as the server keeps it; false leaves the list as it was.
bool requestFriendsList(KivaGame& game);
