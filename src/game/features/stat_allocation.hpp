#pragma once
// The stat and skill points the player is about to spend, before the
// server takes them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kStatAllocationSlots = 25;

struct KivaStatAllocation {
    std::array<std::int32_t, kStatAllocationSlots> deltas{};
    std::int32_t selection = -1;
    std::int32_t freeStatPoints = 0;
    std::int32_t freeSkillPoints = 0;
    std::int32_t pending = 0;
    std::vector<std::int32_t> perkChoices;
    std::vector<std::int32_t> savedPerkChoices;
    std::string statusText;  // why the stats window shows no stats
};
