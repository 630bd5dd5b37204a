#pragma once
// The world reply from the wire into the world: applyMoveReply splits one
// reply and applies it, the synchronous refresh asks for one at once, and
// the map teleport moves the player to another tile or map and rebuilds the
// world around it with a fresh reply and the player's stats.

#include "world/local_walk_state.hpp"
#include "world/world_update.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class KivaGameSession;
struct KivaMap;
struct KivaMotionTable;
struct KivaPlayerStats;
struct KivaVrLocalRecord;
struct KivaWorldSnapshot;

struct KivaOnlineMapTeleportDest {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t mapId = 0;
    bool changeMap = false;
};

// What one teleport needs; absent parts are skipped as the steps say.
struct KivaMapTeleportContext {
    std::filesystem::path dataRoot;  // empty when absent
    KivaLocalWalkState* walk = nullptr;
    KivaMap* map = nullptr;
    KivaResetViewFn resetView;  // the camera; the teleport needs it
    KivaGameSession* session = nullptr;
    KivaWorldSnapshot* snapshot = nullptr;
    KivaMotionTable* motion = nullptr;
    std::int32_t localId = 0;
    std::string localName;
    KivaVrLocalRecord* localRecord = nullptr;
    const KivaWorldEventSink* events = nullptr;
    std::optional<KivaPlayerStats>* stats = nullptr;
    std::int32_t visX = 1;
    std::int32_t visY = 1;
};

// Applies one accepted world reply; false (and nothing changes) for a reply
// that is empty, has no ":", does not split or is refused. The visible
// half-sizes come from the settings.
bool applyMoveReply(std::string_view replyText, KivaWorldSnapshot& snapshot, KivaMotionTable* motion,
                    std::int32_t localId, const std::string& localName, std::int32_t localTileX,
                    std::int32_t localTileY, KivaVrLocalRecord* localRecord, const KivaWorldEventSink* events);

// Sends VR at once and applies an accepted reply.
bool requestWorldRefreshSync(KivaGameSession& session, KivaWorldSnapshot& snapshot, KivaMotionTable* motion,
                             std::int32_t localId, const std::string& localName, std::int32_t tileX, std::int32_t tileY,
                             KivaVrLocalRecord* localRecord, const KivaWorldEventSink* events);

void mapTeleport(KivaMapTeleportContext& context, const KivaOnlineMapTeleportDest& destination);
