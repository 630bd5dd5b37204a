#pragma once
// The stat and skill points the player is about to spend and the perk
// choices being edited, before the server takes them with FP.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct KivaPlayerStats;

inline constexpr int kStatAllocationSlots = 25;
inline constexpr int kStatsRowCount = 21;  // 7 stats, then 14 skills
inline constexpr int kFirstSkillRow = 7;

struct KivaStatAllocation {
    std::array<std::int32_t, kStatAllocationSlots> deltas{};
    std::int32_t selectedRow = -1;
    std::int32_t freeStatPoints = 0;
    std::int32_t freeSkillPoints = 0;
    bool pending = false;
    std::vector<std::int32_t> originalPerkChoices;  // the server's, padded with 0
    std::vector<std::int32_t> perkChoices;          // being edited
    std::int32_t selectedPerkSection = 0;
    std::string statusText;  // why the stats window shows no stats
    bool operator==(const KivaStatAllocation&) const = default;
};

// What a press on the stats window asks of the allocation.
enum class KivaStatsClick : int { none = 0, selectRow = 1, decrease = 2, increase = 3, apply = 4 };

void initEmptyStatAllocation(KivaStatAllocation& allocation);
// The reset after a stats refresh with nothing pending.
void initStatAllocation(KivaStatAllocation& allocation, const KivaPlayerStats& stats, std::int32_t wireSlots);
// The merge after a stats refresh while changes are pending.
void refreshStatAllocation(KivaStatAllocation& allocation, const KivaPlayerStats& stats, std::int32_t wireSlots);
bool hasPendingStatChanges(const KivaStatAllocation& allocation);
// The spending rules; false for a kind or row the allocation does not take.
bool applyStatsClick(KivaStatAllocation& allocation, KivaStatsClick kind, int row);
// The FP payload: the 25 deltas, then max(wireSlots, 1) perk slots, each
// followed by ":".
std::string buildStatsRequest(const KivaStatAllocation& allocation, std::int32_t wireSlots);
