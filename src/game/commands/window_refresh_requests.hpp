#pragma once
// What a freshly opened window asks of the server: the friends list (the
// known spells come through the spells' link, the stats from
// game/core/stats_refresh).

struct KivaGame;
struct KivaWireReply;

// FL: the friends list as the server keeps it; false leaves the list as it was.
bool requestFriendsList(KivaGame& game);
// The same for an FL reply asked for elsewhere.
bool takeFriendsListReply(KivaGame& game, const KivaWireReply& reply);
// The friends list read by the background sender, shown when the frame loop
// takes its reply; without a sender, read at once.
void requestFriendsListSoon(KivaGame& game);
