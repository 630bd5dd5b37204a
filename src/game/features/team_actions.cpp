#include "game/features/team_actions.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "net/action_requests.hpp"
#include "net/wire_reply.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/figures.hpp"

#include <string>

bool createTeam(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    const bool autolootOn = getTeamAutolootOn();
    const int autolootMode = getTeamAutolootMode() ? 1 : 0;
    const KivaWireReply reply = requestTeamCreate(*session, autolootOn, autolootMode);
    if (!reply.ok || reply.rejected) {
        pushNotice(game, tr("game.team.cannot_create", "Cannot create team"));
        return true;
    }
    const std::string name = game.commands.playerName ? game.commands.playerName() : std::string();
    const std::string plain = splitNameAndGuild(name).first;
    startOwnTeam(game.team, plain.empty() ? name : plain);
    setTeamAutolootFlags(game.team, autolootOn, autolootMode != 0);
    setTeamAutoloot(game.autoloot, autolootOn, autolootMode != 0);
    if (game.commands.runtime) markUiChanged(*game.commands.runtime, 3);
    return true;
}

bool leaveTeam(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    // The team is left whatever the server answers.
    (void)requestTeamLeave(*session);
    clearTeamMembers(game.team);
    game.team.autolootOn = false;
    if (game.commands.runtime) markUiChanged(*game.commands.runtime, 3);
    return true;
}

// Minimal until targeting and the team chat tab reach the game: nobody is invited.
bool inviteToTeam(KivaGame& game) { return isSessionConnected(game); }
