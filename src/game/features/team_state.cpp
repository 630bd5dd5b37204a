/*
 * Holds the rules by which the player's team changes, kept as a name list and two flags, and turns
 * that state into panel text. startOwnTeam and setTeamMembersFromList replace the list, while
 * addTeamMember and removeTeamMember change one name. Code that shows the team tests both inParty
 * and the list, since startOwnTeam with an empty name sets inParty over an empty list.
 */
#include "game/features/team_state.hpp"

#include "game/features/team_actions.hpp"

#include "base/localisation.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"

#include <algorithm>

namespace {

constexpr int kListedMembers = 5;

}  // namespace

void startOwnTeam(KivaTeamState& team, std::string_view name) {
    team.members.clear();
    if (!name.empty()) team.members.emplace_back(name);
    team.inParty = true;
    team.isLeader = true;
}

void setTeamMembersFromList(KivaTeamState& team, std::string_view list) {
    team.members.clear();
    // Empty pieces use up a turn too: "A:B::C" takes four turns and yields A, B and C. The last
    // piece has no colon, so substr gives all that is left and the loop ends.
    for (int piece = 0; piece < kListedMembers; ++piece) {
        const std::size_t colon = list.find(':');
        const std::string_view name = list.substr(0, colon);
        if (!name.empty()) team.members.emplace_back(name);
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    team.inParty = !team.members.empty();
    team.isLeader = false;
}

void addTeamMember(KivaTeamState& team, std::string_view name) {
    // A name already listed or one over the cap changes nothing, not even inParty.
    if (name.empty() || team.members.size() >= kTeamMemberCap ||
        std::find(team.members.begin(), team.members.end(), name) != team.members.end())
        return;
    team.members.emplace_back(name);
    team.inParty = true;
}

void removeTeamMember(KivaTeamState& team, std::string_view name) {
    if (name.empty()) return;
    const auto it = std::find(team.members.begin(), team.members.end(), name);
    if (it == team.members.end()) return;
    // Later names move up, and the first name is the one shown with the prefix.
    team.members.erase(it);
    if (team.members.empty()) {
        team.inParty = false;
        team.isLeader = false;
    }
}

void clearTeamMembers(KivaTeamState& team) {
    team.members.clear();
    team.inParty = false;
    team.isLeader = false;
}

void clearTeam(KivaTeamState& team) {
    clearTeamMembers(team);
    team.teamName.clear();
}

void setTeamAutolootFlags(KivaTeamState& team, bool on, bool random) {
    team.autolootOn = on;
    team.autolootRandom = random ? 1 : 0;
}

std::string teamPanelText(const KivaTeamState& team, std::string_view prefix) {
    if (!team.inParty || team.members.empty()) return tr("game.team.no_team", "Нет команды");
    std::string text(prefix);
    for (std::size_t i = 0; i < team.members.size(); ++i) {
        if (i > 0) text += '\n';
        text += team.members[i];
    }
    return text;
}

void setTeamAutoloot(KivaAutolootTable& autoloot, bool on, bool random) {
    autoloot.team = on;
    autoloot.teamMode = random ? 1 : 0;
}

void installTeamPanel(KivaGame& game, KivaUiGameDrawHooks& drawHooks) {
    // The hooks hold game by reference and read it at each call, so game must outlive them.
    drawHooks.teamPanelText = [&game](const std::string& prefix) { return teamPanelText(game.team, prefix); };
    drawHooks.teamInviteTargetName = [&game] { return teamInviteTargetName(game); };
}
