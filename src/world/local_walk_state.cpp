/*
 * Keeps the drawn local player's position fields in step with its tile and with the tile the
 * server last gave. The server tile can change alone, leaving the drawing untouched, until
 * setLocalTileToServerTile pulls the player onto it. Both that and a full placement end in
 * snapLocalPlayerToTile, which reads tileX and tileY, so these must be set first. Player stats are
 * copied in separately, with limits applied.
 */
#include "world/local_walk_state.hpp"

#include "world/figures.hpp"
#include "world/map_file.hpp"
#include "world/player_stats.hpp"
#include "world/world_snapshot.hpp"

#include <algorithm>

namespace {

// Narrows a 64-bit stat without wrapping: 3000000000 becomes 2147483647. The lower bound of 1 used
// for maxima and level keeps them from being zero.
std::int32_t clampStat(std::int64_t v, std::int32_t lo) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, lo, INT32_MAX));
}

}  // namespace

void snapLocalPlayerToTile(KivaLocalWalkState& walk) {
    walk.walkFromX = walk.tileX;
    walk.walkFromY = walk.tileY;
    walk.walkToX = walk.tileX;
    walk.walkToY = walk.tileY;
    walk.slide = 0.f;
    // Tile coordinates name a corner, so the half puts the player at the centre: tile 86 is drawn
    // at 86.5.
    walk.drawX = static_cast<float>(walk.tileX) + 0.5f;
    walk.drawY = static_cast<float>(walk.tileY) + 0.5f;
}

void setLocalTileToServerTile(KivaLocalWalkState& walk) {
    walk.tileX = walk.serverTileX;
    walk.tileY = walk.serverTileY;
    walk.walkFromX = walk.serverTileX;
    walk.walkFromY = walk.serverTileY;
    snapLocalPlayerToTile(walk);
}

void placeLocalPlayerAt(KivaLocalWalkState& walk, const KivaResetViewFn& resetView, std::int32_t tileX,
                        std::int32_t tileY, std::int32_t visX, std::int32_t visY) {
    walk.tileX = tileX;
    walk.tileY = tileY;
    walk.serverTileX = tileX;
    walk.serverTileY = tileY;
    walk.walkFromX = tileX;
    walk.walkFromY = tileY;
    walk.walkToX = tileX;
    walk.walkToY = tileY;
    walk.moving = false;
    walk.sitting = false;
    snapLocalPlayerToTile(walk);
    // The callback may be empty; visible half-sizes below 1 are raised to 1 before it gets them.
    if (resetView) resetView(tileX, tileY, std::max(1, visX), std::max(1, visY));
}

void setServerConfirmedTile(KivaLocalWalkState& walk, std::int32_t x, std::int32_t y) {
    walk.serverTileX = x;
    walk.serverTileY = y;
}

void acceptMoveResultTile(KivaLocalWalkState& walk, const KivaVrLocalRecord& localRecord, const KivaMap* map) {
    // An invalid record leaves the last server tile in place.
    if (!localRecord.valid) return;
    walk.serverTileX = localRecord.entity.tileX;
    walk.serverTileY = localRecord.entity.tileY;
    clampTileToMap(map, walk.serverTileX, walk.serverTileY);
}

void copyPlayerStatsToLocalView(KivaLocalWalkState& walk, const KivaPlayerStats& stats) {
    const auto& v = stats.values;
    walk.hp = clampStat(v[kStatHp], 0);
    walk.maxHp = clampStat(v[kStatMaxHp], 1);
    walk.mana = clampStat(v[kStatMana], 0);
    walk.maxMana = clampStat(v[kStatMaxMana], 1);
    walk.gold = clampStat(v[kStatGold], 0);
    walk.level = clampStat(v[kStatLevel], 1);
    walk.figure = playerFigureIndex(static_cast<std::int32_t>(v[kStatRace]), static_cast<std::int32_t>(v[kStatSex]));
    // Facing is limited to the eight values 0 to 7.
    walk.facing = static_cast<std::int32_t>(std::clamp<std::int64_t>(v[kStatDirection], 0, 7));
}
