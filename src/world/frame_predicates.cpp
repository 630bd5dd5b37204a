/*
 * Answers yes-or-no questions about the current entities and turns the visible size into pixels.
 * The figure tests scan the entity list and, for fighting, look up motion records by id. The
 * walk-target test goes through the map, the refused cells and then the entities of the snapshot,
 * stopping at the first obstacle. Nothing is stored here, but that test writes the walk's tile
 * into the caller's parse context on the way.
 */
#include "world/frame_predicates.hpp"

#include "base/settings.hpp"
#include "world/item_instance.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_file.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include <algorithm>
#include <cmath>

namespace {

bool isMarker(const KivaVrEntity& e) { return e.isNpcMarker || e.isExitMarker; }

}  // namespace

bool anyFigureWalking(const std::vector<KivaVrEntity>& entities) {
    return std::any_of(entities.begin(), entities.end(),
                       [](const KivaVrEntity& e) { return e.id > 0 && !isMarker(e) && (e.step == 1 || e.step == 2); });
}

bool anyFigureFighting(const std::vector<KivaVrEntity>& entities, const KivaMotionTable& motion) {
    return std::any_of(entities.begin(), entities.end(), [&](const KivaVrEntity& e) {
        if (e.id <= 0 || isMarker(e)) return false;
        const KivaMotionRecord* r = findRemoteMotion(motion, e.id);
        // A negative attack timer does not count, nor does one that has reached
        // kMotionFightPoseSeconds; being attacked counts whatever the timer says.
        return r && ((r->attackTimer >= 0.f && r->attackTimer < kMotionFightPoseSeconds) || r->attackedBy > 0);
    });
}

bool isWalkTargetFree(const KivaWalkTargetContext& context, std::int32_t x, std::int32_t y) {
    if (!context.map || !isInsideMap(*context.map, x, y) || isMapCellBlocked(*context.map, x, y)) return false;
    if (context.refusedCells && context.now) {
        auto it = context.refusedCells->find(KivaCell{x, y});
        if (it != context.refusedCells->end() && it->second.expiresAt > *context.now) return false;
    }
    // Must come before the scan below, which hands this context to isLocalPlayerRecord so that the
    // player does not block itself.
    if (context.vrContext && context.walk) {
        context.vrContext->tileX = context.walk->tileX;
        context.vrContext->tileY = context.walk->tileY;
    }
    if (!context.snapshot) return true;

    const KivaVrContext noLocal;
    const KivaVrContext& local = context.vrContext ? *context.vrContext : noLocal;
    const bool connected = context.connected;
    for (const KivaVrEntity& e : context.snapshot->entities) {
        // Monsters 1..999 never block; players and monsters from 2000 do.
        if (isMarker(e) || e.id < 1000) continue;
        std::int32_t cx = e.tileX;
        std::int32_t cy = e.tileY;
        if (connected) {
            const KivaMotionRecord* r = context.motion ? findRemoteMotion(*context.motion, e.id) : nullptr;
            // While connected, an entity without a present motion record blocks nothing, even if
            // its snapshot tile is the cell asked for.
            if (!r || !r->present) continue;
            cx = r->tileX;
            cy = r->tileY;
        }
        // The cheap cell test first: this runs for every cell of a search.
        if (cx == x && cy == y && !isLocalPlayerRecord(e, local)) return false;
    }
    return true;
}

bool isItemSlotEmpty(const KivaItemInstance& instance) { return !itemSlotOccupied(instance); }

int gameAreaPixelExtent(int visibleHalfCells, float cellScale) {
    // Equals 20 * (2n + 1): a half-size of 10 gives 420, and at scale 1.5 the result is 630
    // pixels. Half-sizes below 1 count as 1.
    const float cells = static_cast<float>(std::max(1, visibleHalfCells)) * 40.f + 20.f;
    const float pixels = std::round(cellScale * cells);
    if (!(pixels >= 1.f)) return 1;  // also NaN
    // 2147483520 is the largest float below 2^31; casting anything larger to int would be
    // undefined, so the result saturates.
    return pixels >= 2147483520.f ? INT32_MAX : static_cast<int>(pixels);
}

int gameAreaPixelWidth() { return gameAreaPixelExtent(getVisSizeX(), getCellScale()); }
int gameAreaPixelHeight() { return gameAreaPixelExtent(getVisSizeY(), getCellScale()); }

std::pair<float, float> roundPoint(float x, float y) { return {std::round(x), std::round(y)}; }
