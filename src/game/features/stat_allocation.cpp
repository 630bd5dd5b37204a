/*
 * Holds the player's unsent edits as deltas and perk choices next to the values the server last
 * gave. A reset copies the server's values and drops the edits, while a merge replaces the
 * server's side and leaves the edited choices in place. Clicks move points between the free
 * counters and the deltas, and the request builder writes the result as one text.
 */
#include "game/features/stat_allocation.hpp"

#include "world/player_stats.hpp"

#include <algorithm>
#include <climits>

namespace {

// Keeps the low 32 bits only: 4294967301 becomes 5.
std::int32_t low32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// At least 1 and no fewer than the choices in the stats, so the resizes below pad and do not cut:
// wireSlots 0 with 3 choices gives 3.
std::size_t slotCount(const KivaPlayerStats& stats, std::int32_t wireSlots) {
    return std::max<std::size_t>({static_cast<std::size_t>(std::max(wireSlots, 1)), stats.perkChoices.size()});
}

// A missing slot counts as 0, so {2} and {2, 0} are the same and padding alone is no pending
// change.
bool perkChoicesDiffer(const KivaStatAllocation& a) {
    const std::size_t n = std::max(a.perkChoices.size(), a.originalPerkChoices.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t edited = i < a.perkChoices.size() ? a.perkChoices[i] : 0;
        const std::int32_t original = i < a.originalPerkChoices.size() ? a.originalPerkChoices[i] : 0;
        if (edited != original) return true;
    }
    return false;
}

bool anyDelta(const KivaStatAllocation& a) {
    return std::any_of(a.deltas.begin(), a.deltas.end(), [](std::int32_t d) { return d != 0; });
}

}  // namespace

void initEmptyStatAllocation(KivaStatAllocation& allocation) {
    // The assignment below resets every field, so the status text is carried across it.
    const std::string status = std::move(allocation.statusText);
    allocation = KivaStatAllocation{};
    allocation.statusText = status;
}

void initStatAllocation(KivaStatAllocation& allocation, const KivaPlayerStats& stats, std::int32_t wireSlots) {
    allocation.deltas = {};
    allocation.selectedRow = -1;
    allocation.freeStatPoints = low32(stats.values[kStatStatPoints]);
    allocation.freeSkillPoints = low32(stats.values[kStatSkillPoints]);
    allocation.originalPerkChoices = stats.perkChoices;
    allocation.originalPerkChoices.resize(slotCount(stats, wireSlots), 0);
    // Both lists start equal and the deltas are zero, so nothing counts as pending after the
    // reset.
    allocation.perkChoices = allocation.originalPerkChoices;
    allocation.pending = false;
}

void refreshStatAllocation(KivaStatAllocation& allocation, const KivaPlayerStats& stats, std::int32_t wireSlots) {
    allocation.freeStatPoints = low32(stats.values[kStatStatPoints]);
    allocation.freeSkillPoints = low32(stats.values[kStatSkillPoints]);
    allocation.originalPerkChoices = stats.perkChoices;
    allocation.originalPerkChoices.resize(slotCount(stats, wireSlots), 0);
    // The edited list only grows here; choices already made stay, and new slots start at 0.
    if (allocation.perkChoices.size() < allocation.originalPerkChoices.size())
        allocation.perkChoices.resize(allocation.originalPerkChoices.size(), 0);
}

bool hasPendingStatChanges(const KivaStatAllocation& allocation) {
    return anyDelta(allocation) || perkChoicesDiffer(allocation);
}

// True means the click was taken, not that something changed: a decrease at delta 0 also returns
// true.
bool applyStatsClick(KivaStatAllocation& a, KivaStatsClick kind, int row) {
    switch (kind) {
        case KivaStatsClick::selectRow:
            a.selectedRow = row;
            return true;
        case KivaStatsClick::apply:
            return true;
        case KivaStatsClick::decrease: {
            if (row < 0 || row >= kStatsRowCount) return false;
            std::int32_t& delta = a.deltas[static_cast<std::size_t>(row)];
            // Only points added in this edit can be returned, so a delta does not go below 0.
            if (delta < 1) return true;
            std::int32_t& free = row < kFirstSkillRow ? a.freeStatPoints : a.freeSkillPoints;
            free = free < INT32_MAX ? free + 1 : free;
            delta -= 1;
            // Worked out anew, because returning the last point may leave nothing pending while an
            // edited perk choice still does.
            a.pending = hasPendingStatChanges(a);
            return true;
        }
        case KivaStatsClick::increase: {
            if (row < 0 || row >= kStatsRowCount) return false;
            std::int32_t& delta = a.deltas[static_cast<std::size_t>(row)];
            const bool skill = row >= kFirstSkillRow;
            std::int32_t& free = skill ? a.freeSkillPoints : a.freeStatPoints;
            // A skill takes at most 5 points per edit, as a delta of 5 is refused here; a stat is
            // bounded only by the free points.
            if (free < 1 || (skill && delta > 4)) return true;
            free -= 1;
            delta += 1;
            a.pending = true;
            return true;
        }
        default:
            return false;
    }
}

std::string buildStatsRequest(const KivaStatAllocation& allocation, std::int32_t wireSlots) {
    std::string text;
    for (const std::int32_t delta : allocation.deltas) text += std::to_string(delta) + ":";
    const std::size_t slots = static_cast<std::size_t>(std::max(wireSlots, 1));
    // With wireSlots 2 and {3} in both choice lists, the part after the deltas is "3:0:". A
    // negative choice goes out as 0.
    for (std::size_t j = 0; j < slots; ++j) {
        std::int32_t choice = 0;
        if (j < allocation.perkChoices.size())
            choice = allocation.perkChoices[j];
        else if (j < allocation.originalPerkChoices.size())
            choice = allocation.originalPerkChoices[j];
        text += std::to_string(std::max(choice, 0)) + ":";
    }
    return text;
}
