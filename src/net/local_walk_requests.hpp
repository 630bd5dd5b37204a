#pragma once
// The walk operations that also tell the server: cancelling or resetting a
// walk stands the player up (stance 0), and the stance itself is sent only
// when it changes.

#include <cstdint>

class KivaGameSession;
struct KivaLocalWalkState;

// Back to the server's tile (the walk goal stays); stance 0 when needed.
void cancelLocalWalk(KivaLocalWalkState& walk, KivaGameSession* session);
void resetLocalPlayerToServerTile(KivaLocalWalkState& walk, KivaGameSession* session);

// True at once when the phase is already stored; otherwise sends it and
// stores it on success.
bool setStopPhase(KivaGameSession& session, KivaLocalWalkState& walk, std::int32_t phase);
void standUpIfSitting(KivaLocalWalkState& walk, KivaGameSession* session);
