#pragma once
// The player's stats read anew (ST), alone or after the bag, and what a
// fresh stats reply sets: the stored stats, the pending point allocation
// and the stats window's status line.

struct KivaGame;
struct KivaPlayerStats;

// Not connected: the status line says so and false. Else ST; a reply that
// parsed is stored and true, otherwise the status line tells why.
bool refreshStats(KivaGame& game);
// After an action or on a window's opening: asked by the background sender
// and shown by the frame loop; without a sender or offline, as above.
void refreshStatsSoon(KivaGame& game);
// A stats reply that did not come or parse: the status line says so.
void showStatsFailed(KivaGame& game);
// What a fresh stats reply sets: the stored stats, the pending point
// allocation and an empty status line.
void showStatsReply(KivaGame& game, const KivaPlayerStats& stats);
// The stats read anew with the point allocation started afresh.
void reloadStats(KivaGame& game);
// After an action, the bag (VB), then the stats when connected: asked by the
// background sender, shown by the frame loop; without a sender, asked at once.
void refreshBagAndStatsSoon(KivaGame& game);
