#pragma once
// What a freshly opened window asks of the server: the known spells and the
// friends list (the stats come from game/core/stats_refresh).

struct KivaGame;

void requestKnownSpells(KivaGame& game);
void requestFriendsList(KivaGame& game);
