/*
 * Turns a world reply's text into changes of the snapshot and, for a teleport, rebuilds the
 * player's surroundings in a fixed order: map, emptied world, tile, then fresh server data. The
 * refresh and the teleport both send VR through requestVr and pass the stored reply text to
 * applyMoveReply, which parses it again and gives head and tail to applyWorldUpdate. These
 * requests wait for the server's answer, so the caller is held up meanwhile.
 */
#include "net/world_refresh.hpp"

#include "base/settings.hpp"
#include "net/game_session.hpp"
#include "net/local_walk_requests.hpp"
#include "net/reply_parsers.hpp"
#include "net/world_requests.hpp"
#include "world/map_file.hpp"
#include "world/player_stats.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include <algorithm>

namespace {

KivaVrContext makeContext(std::int32_t localId, const std::string& localName, std::int32_t tileX, std::int32_t tileY,
                          KivaVrLocalRecord* localRecord) {
    // The half-sizes are read from the settings on each call; the teleport's own visX and visY
    // serve only to place the player.
    KivaVrContext c;
    c.localId = localId;
    c.localName = localName;
    c.tileX = tileX;
    c.tileY = tileY;
    c.visX = getVisSizeX();
    c.visY = getVisSizeY();
    c.localRecord = localRecord;
    return c;
}

void emptySnapshot(KivaWorldSnapshot& s) {
    s.entities.clear();
    s.previousEntities.clear();
    s.groundItems.clear();
    s.objects.clear();
    s.gridCells.clear();
    s.noE = false;
    s.noR = false;
}

}  // namespace

bool applyMoveReply(std::string_view replyText, KivaWorldSnapshot& snapshot, KivaMotionTable* motion,
                    std::int32_t localId, const std::string& localName, std::int32_t localTileX,
                    std::int32_t localTileY, KivaVrLocalRecord* localRecord, const KivaWorldEventSink* events) {
    if (replyText.empty() || replyText.find(':') == std::string_view::npos) return false;
    KivaVrReply parsed;
    if (!parseVrReply(replyText.data(), replyText.size(), parsed)) return false;
    // A text can split and still be a refusal, so both flags are tested before the snapshot is
    // touched.
    if (!parsed.ok || parsed.rejected) return false;
    applyWorldUpdate(parsed.head, parsed.tail, snapshot, motion,
                     makeContext(localId, localName, localTileX, localTileY, localRecord), events);
    return true;
}

bool requestWorldRefreshSync(KivaGameSession& session, KivaWorldSnapshot& snapshot, KivaMotionTable* motion,
                             std::int32_t localId, const std::string& localName, std::int32_t tileX, std::int32_t tileY,
                             KivaVrLocalRecord* localRecord, const KivaWorldEventSink* events) {
    // The 2 is the length of "VR".
    const KivaVrReply reply = requestVr(session, "VR", 2);
    if (!reply.ok || reply.rejected) return false;
    return applyMoveReply(reply.reply, snapshot, motion, localId, localName, tileX, tileY, localRecord, events);
}

void mapTeleport(KivaMapTeleportContext& c, const KivaOnlineMapTeleportDest& dest) {
    if (!c.walk || !c.resetView) return;
    KivaLocalWalkState& walk = *c.walk;
    const bool canLoad = !c.dataRoot.empty() && c.map;

    if (dest.changeMap) {
        // The new number is taken without a load when there is nothing to load into or the map is
        // already the current one. Otherwise it is taken only after the load succeeded.
        if (!canLoad || dest.mapId == walk.mapId) {
            walk.mapId = dest.mapId;
        } else if (loadMap(c.dataRoot, dest.mapId, *c.map)) {
            walk.mapId = dest.mapId;
        }
    }
    // What stood around the old tile goes first, so if the VR request below fails the world stays
    // empty and shows nothing from the old place.
    if (c.snapshot) emptySnapshot(*c.snapshot);
    if (c.motion) {
        clearMotion(*c.motion);
        if (c.localId > 0) setLocalMotionId(*c.motion, c.localId);
    }

    std::int32_t x = dest.x, y = dest.y;
    clampTileToMap(c.map, x, y);
    placeLocalPlayerAt(walk, c.resetView, x, y, c.visX, c.visY);
    // Without a session the move is purely local and ends here.
    if (!c.session) return;

    setLocalTileToServerTile(walk);
    // With the walk target equal to the server's tile and moving off, no walk begun before the
    // teleport carries on.
    walk.walkToX = walk.serverTileX;
    walk.walkToY = walk.serverTileY;
    walk.moving = false;
    snapLocalPlayerToTile(walk);
    if (walk.stopPhase != 0) setStopPhase(*c.session, walk, 0);

    if (c.snapshot && c.motion) {
        const KivaVrReply reply = requestVr(*c.session, "VR", 2);
        if (isReplyAccepted(reply))
            applyMoveReply(reply.reply, *c.snapshot, c.motion, c.localId, c.localName, walk.tileX, walk.tileY,
                           c.localRecord, c.events);
    }

    KivaPlayerStats stats;
    if (!requestPlayerStats(*c.session, stats)) return;
    if (c.stats) *c.stats = stats;
    copyPlayerStatsToLocalView(walk, stats);
    // A destination that named its map has been dealt with above; otherwise the server's stats
    // decide. The clamp comes before the narrowing: 5000000000 becomes 2147483647, where a bare
    // cast would wrap to 705032704.
    if (!dest.changeMap && canLoad) {
        const auto serverMap =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(stats.values[kStatMapId], INT32_MIN, INT32_MAX));
        if (serverMap != walk.mapId && loadMap(c.dataRoot, serverMap, *c.map)) walk.mapId = serverMap;
    }
}
