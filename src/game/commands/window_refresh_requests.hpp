#pragma once
// What a freshly opened window asks of the server: the player's stats, the
// known spells and the friends list.

struct KivaGame;

// Reads the player's stats anew; false when they were not read.
bool refreshStats(KivaGame& game);
void requestKnownSpells(KivaGame& game);
void requestFriendsList(KivaGame& game);
