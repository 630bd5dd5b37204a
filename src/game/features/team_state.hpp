#pragma once
// The player's team and the autoloot rules.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct KivaTeamState {
    std::vector<std::string> members;  // in the order received
    bool inParty = false;              // Team.InParty
    bool isLeader = false;             // Team.IsLeader
    bool autolootOn = false;
    std::int32_t autolootRandom = 1;  // 1 a random member, 0 the leader takes the loot
    std::string teamName;
};

struct KivaAutolootTable {
    bool personal = false;       // Autoloot.Personal
    bool personalMoney = false;  // Autoloot.PersonalMoney
    bool teamMoney = false;      // Autoloot.TeamMoney
    bool team = false;           // Autoloot.Team
    std::int32_t teamMode = 1;   // 1 random (Autoloot.TeamModeRandom), 0 leader (Autoloot.TeamModeLeader)
    std::unordered_map<std::int32_t, std::int32_t> rarityByItem;  // item standard id -> rarity 0..10
};
