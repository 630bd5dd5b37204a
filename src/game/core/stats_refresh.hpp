#pragma once
// The player's stats read anew (ST), alone or after the bag, and what a
// fresh stats reply sets: the stored stats, the pending point allocation
// and the stats window's status line.

struct KivaGame;
struct KivaPlayerStats;
struct KivaStatAllocation;

// Not connected: the status line says so and false. Else ST; a reply that
// parsed is stored and true, otherwise the status line tells why.
bool refreshStats(KivaGame& game);
// The bag (VB), then the stats when connected.
void refreshBagAndStats(KivaGame& game);
// The allocation follows new stats: free points taken from them; spent
// points stay while some are pending.
void initStatAllocation(KivaStatAllocation& allocation, const KivaPlayerStats& stats, bool keepPending);
