/*
 * Carries out the team commands: each takes the connected session, sends one request and waits for
 * its reply, then updates the team state or tells the player why not. The return value says only
 * whether there was a session; a refused command still returns true. The invite and the name shown
 * for it read the same attack target and accept the same id range, so the two have to be changed
 * together.
 */
#include "game/features/team_actions.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/chat/chat_history.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/world_view.hpp"
#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "net/action_requests.hpp"
#include "net/wire_reply.hpp"
#include "world/figures.hpp"

#include <string>

bool createTeam(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    // Read once before the request, so the flags stored below are the ones the server was sent
    // even if the settings change meanwhile.
    const bool autolootOn = getTeamAutolootOn();
    const int autolootMode = getTeamAutolootMode() ? 1 : 0;
    const KivaWireReply reply = requestTeamCreate(*session, autolootOn, autolootMode);
    if (!reply.ok || reply.rejected) {
        pushNotice(game, tr("game.team.cannot_create", "Cannot create team"));
        return true;
    }
    const std::string name = game.appLinks.playerName ? game.appLinks.playerName() : std::string();
    const std::string plain = splitNameAndGuild(name).first;
    // The guild part is cut from the player's name; if nothing is left, the full name is used.
    startOwnTeam(game.team, plain.empty() ? name : plain);
    // The flags are kept both in the team and in the autoloot state, so both are set together.
    setTeamAutolootFlags(game.team, autolootOn, autolootMode != 0);
    setTeamAutoloot(game.autoloot, autolootOn, autolootMode != 0);
    markGameChanged(game);
    return true;
}

bool leaveTeam(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    // The team is left whatever the server answers.
    (void)requestTeamLeave(*session);
    clearTeamMembers(game.team);
    game.team.autolootOn = false;
    markGameChanged(game);
    return true;
}

namespace {

constexpr KivaChatTab kTeamChatTab = 3;

// Without a world this gives -1, which lies outside the player range and so counts as no target.
int currentTarget(const KivaGame& game) { return game.world ? game.world->attackTargetId : -1; }

}  // namespace

bool inviteToTeam(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    const int target = currentTarget(game);
    // Ids 1000 to 1999, both ends included, can be invited; for any other no request is sent.
    if (target < 1000 || target > 1999) {
        addChatMessage(game.chat, kTeamChatTab, tr("game.team.choose_member", "Choose a team member"));
        return true;
    }
    const KivaWireReply reply = requestTeamInvite(*session, target);
    if (isReplyAccepted(reply)) return true;
    // The team news arrive as events; only a refusal is told, in the team tab.
    const std::string& text = reply.reply.empty() ? reply.error : reply.reply;
    // Tested before the plain "-ERR", which "-ERR2" also contains. A text with neither code adds
    // no chat line.
    if (text.find("-ERR2") != std::string::npos)
        addChatMessage(game.chat, kTeamChatTab, tr("game.team.level_difference", "Level difference too large"));
    else if (text.find("-ERR") != std::string::npos)
        addChatMessage(game.chat, kTeamChatTab, tr("game.team.invite_failed", "Cannot invite this player"));
    return true;
}

std::string teamInviteTargetName(const KivaGame& game) {
    const int target = currentTarget(game);
    if (target < 1000 || target > 1999 || !game.world) return {};
    // The target may have left the snapshot while its id is still set; the name is then empty.
    for (const auto& entity : game.world->snapshot.entities)
        if (entity.id == target) return entity.name;
    return {};
}
