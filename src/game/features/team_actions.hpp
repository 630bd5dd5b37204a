#pragma once
// The team commands: creating the own team, leaving it, inviting the
// current target. Each needs the session: false without one.

struct KivaGame;

bool createTeam(KivaGame& game);
bool leaveTeam(KivaGame& game);
bool inviteToTeam(KivaGame& game);
