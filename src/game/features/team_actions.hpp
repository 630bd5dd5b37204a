#pragma once
// The team commands: creating the own team, leaving it, inviting the
// current target. Each needs the session: false without one.

#include <string>

struct KivaGame;

bool createTeam(KivaGame& game);
bool leaveTeam(KivaGame& game);
// The current target when it is a player; a monster or no target asks for
// a team member in the team chat.
bool inviteToTeam(KivaGame& game);
// The name of the player the invite would go to; empty for anyone else.
std::string teamInviteTargetName(const KivaGame& game);
