#pragma once
// The local player as the client draws it, and the small operations the
// game's handlers call when a move is refused, confirmed or cancelled. The
// ones that also tell the server live in net/local_walk_requests.

#include <array>
#include <cstdint>
#include <functional>

struct KivaMap;
struct KivaPlayerStats;
struct KivaVrLocalRecord;

struct KivaLocalWalkState {
    std::int32_t figure = 1;
    std::int32_t mapId = 50;
    float drawX = 86.f;
    float drawY = 63.f;
    std::int32_t tileX = 86;
    std::int32_t tileY = 63;
    std::int32_t serverTileX = 86;
    std::int32_t serverTileY = 63;
    std::int32_t walkFromX = 86;
    std::int32_t walkFromY = 63;
    std::int32_t walkToX = 86;
    std::int32_t walkToY = 63;
    float slide = 0.f;
    bool moving = false;
    std::int32_t facing = 2;
    std::int32_t hp = 120;
    std::int32_t maxHp = 120;
    std::int32_t mana = 85;
    std::int32_t maxMana = 120;
    std::int32_t gold = 250;
    bool sitting = false;
    std::int32_t stopPhase = -1;
    std::int32_t level = 12;
    // Carried with the record's start values; nothing reads them yet.
    std::array<std::int32_t, 4> further{30, 22, 26, 14};
};

// Puts the camera on a tile after a teleport or a placement: (tile x, tile
// y, visible half-width, visible half-height). The camera belongs to the
// playfield, a higher layer, which hands this in.
using KivaResetViewFn = std::function<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t)>;

// Step-target and walk-goal := current tile, slide 0, drawn on its centre.
void snapLocalPlayerToTile(KivaLocalWalkState& walk);
void setLocalTileToServerTile(KivaLocalWalkState& walk);
void placeLocalPlayerAt(KivaLocalWalkState& walk, const KivaResetViewFn& resetView, std::int32_t tileX,
                        std::int32_t tileY, std::int32_t visX, std::int32_t visY);
void setServerConfirmedTile(KivaLocalWalkState& walk, std::int32_t x, std::int32_t y);
// The server's cell of the local record, kept on the map.
void acceptMoveResultTile(KivaLocalWalkState& walk, const KivaVrLocalRecord& localRecord, const KivaMap* map);

// The player's values from the stats reply into the drawn player.
void copyPlayerStatsToLocalView(KivaLocalWalkState& walk, const KivaPlayerStats& stats);
