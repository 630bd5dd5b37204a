/*
 * Puts the local walk back on the tile the server last confirmed and keeps the server's idea of
 * the stance in step. The stored stance changes only after a request succeeds, so a failed one is
 * tried again by the next call that needs it.
 */
#include "net/local_walk_requests.hpp"

#include "net/game_session.hpp"
#include "net/move_requests.hpp"
#include "world/local_walk_state.hpp"

namespace {

void sendStandingPhase(KivaLocalWalkState& walk, KivaGameSession* session) {
    if (!session || walk.stopPhase == 0) return;
    if (requestStopPhase(*session, 0).ok) walk.stopPhase = 0;
}

}  // namespace

void cancelLocalWalk(KivaLocalWalkState& walk, KivaGameSession* session) {
    walk.tileX = walk.serverTileX;
    walk.tileY = walk.serverTileY;
    walk.walkFromX = walk.serverTileX;
    walk.walkFromY = walk.serverTileY;
    walk.moving = false;
    walk.slide = 0.f;
    // The drawn position is the middle of the tile: server tile 12 draws at 12.5.
    walk.drawX = static_cast<float>(walk.serverTileX) + 0.5f;
    walk.drawY = static_cast<float>(walk.serverTileY) + 0.5f;
    sendStandingPhase(walk, session);
}

void resetLocalPlayerToServerTile(KivaLocalWalkState& walk, KivaGameSession* session) {
    walk.tileX = walk.serverTileX;
    walk.tileY = walk.serverTileY;
    walk.walkFromX = walk.serverTileX;
    walk.walkFromY = walk.serverTileY;
    // Here the goal moves to the server's tile as well, which cancelLocalWalk leaves alone.
    walk.walkToX = walk.serverTileX;
    walk.walkToY = walk.serverTileY;
    walk.moving = false;
    snapLocalPlayerToTile(walk);
    sendStandingPhase(walk, session);
}

bool setStopPhase(KivaGameSession& session, KivaLocalWalkState& walk, std::int32_t phase) {
    if (walk.stopPhase == phase) return true;
    if (!requestStopPhase(session, phase).ok) return false;
    walk.stopPhase = phase;
    return true;
}

void standUpIfSitting(KivaLocalWalkState& walk, KivaGameSession* session) {
    if (!walk.sitting) return;
    // Cleared whatever happens to the request. If that fails or the session is closed, `stopPhase`
    // keeps its old value and a later cancel or reset can still send the 0.
    walk.sitting = false;
    if (session && session->isOpen()) setStopPhase(*session, walk, 0);
}
