#pragma once
// The player's team and the autoloot rules.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Joins can add members beyond the five of a member list; a server that
// keeps announcing new names must not grow the list without end.
inline constexpr std::size_t kTeamMemberCap = 64;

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
    // The rarity chooser: the item whose rarity is chosen, and the bag slot
    // it came from (-1: the autoloot table).
    std::int32_t choiceItem = 0;
    std::int32_t choiceSlot = -1;
    // The character's file is there but could not be read: it is never
    // written over, so the rules in it are not lost to the defaults.
    bool fileKept = false;
};

struct KivaGame;
struct KivaUiGameDrawHooks;

// The player made a team: the members become the name alone (none when it
// is empty), both flags set.
void startOwnTeam(KivaTeamState& team, std::string_view name);
// The server's ':'-separated member list: the first five pieces count,
// empty ones are skipped.
void setTeamMembersFromList(KivaTeamState& team, std::string_view list);
// Nothing is added once the list holds kTeamMemberCap names.
void addTeamMember(KivaTeamState& team, std::string_view name);
void removeTeamMember(KivaTeamState& team, std::string_view name);
// No members, both flags clear; the team name stays.
void clearTeamMembers(KivaTeamState& team);
// As above, and the team name is forgotten.
void clearTeam(KivaTeamState& team);
void setTeamAutolootFlags(KivaTeamState& team, bool on, bool random);
// The prefix and the names one per line, or the no-team text.
std::string teamPanelText(const KivaTeamState& team, std::string_view prefix);

// Stores the autoloot setting of the player's team.
void setTeamAutoloot(KivaAutolootTable& autoloot, bool on, bool random);

// The team members' text zone reads the game's team.
void installTeamPanel(KivaGame& game, KivaUiGameDrawHooks& drawHooks);
