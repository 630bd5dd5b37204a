/*
 * Keeps one motion record per entity id and turns the cell changes in world snapshots into slides
 * of ten steps. applyRemoteMotionSnapshot compares each entity with its record and with the
 * previous list, then snaps it, starts a slide or leaves it; tickRemoteMotion moves slides, walk
 * frames and attack timers on by the frame time. tileX and tileY are the logical cell, while drawX
 * and drawY trail behind it during a slide. syncLocal writes the player's own record and sets
 * localId, which the snapshot pass and onAttack use to recognise it.
 */
#include "world/remote_motion.hpp"

#include "world/entity_id.hpp"
#include "world/world_snapshot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace {

// A diagonal step counts as 2. The differences are taken in 64 bits so that far apart coordinates
// cannot overflow.
std::int64_t manhattan(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by) {
    return std::llabs(static_cast<std::int64_t>(ax) - bx) + std::llabs(static_cast<std::int64_t>(ay) - by);
}

// Ends a slide at the given cell. tileX and tileY are left to the caller, which must set them
// before the next tick, because a record at rest is drawn from them.
void snapTo(KivaMotionRecord& r, std::int32_t x, std::int32_t y) {
    r.slideT = 1.f;
    r.frameMask = 0;
    r.resets = 0;
    r.drawX = static_cast<float>(x);
    r.drawY = static_cast<float>(y);
    r.startTileX = x;
    r.startTileY = y;
}

void startSlide(KivaMotionRecord& r, float sx, float sy, std::int32_t startTileX, std::int32_t startTileY,
                std::int32_t nx, std::int32_t ny) {
    const float fx = static_cast<float>(nx);
    const float fy = static_cast<float>(ny);
    // With no distance to cover the slide counts as finished at once, and the from and to points
    // stay untouched.
    if (std::fabs(sx - fx) < kMotionSamePointEpsilon && std::fabs(sy - fy) < kMotionSamePointEpsilon) {
        r.slideT = 1.f;
        r.frameMask = 0;
        r.resets = 0;
        r.drawX = fx;
        r.drawY = fy;
        return;
    }
    r.fromX = sx;
    r.fromY = sy;
    r.toX = fx;
    r.toY = fy;
    r.startTileX = startTileX;
    r.startTileY = startTileY;
    r.slideT = 0.f;
    // With slideT at 0 this puts the record on its from point and turns it toward the new cell.
    updateDrawPosition(r);
}

float clampedSlide(float t) { return std::clamp(t, 0.f, 1.f); }

// Tenth of the slide, 0 to 9: 0.37 gives 3. A full 1.0 would give 10, hence the upper limit.
std::int32_t tenthIndex(float t) { return std::min(static_cast<std::int32_t>(std::floor(clampedSlide(t) * 10.f)), 9); }

// Walk frame 1 or 2, alternating every tenth of a step.
std::int32_t alternatingFrame(float tenths) {
    const auto n = static_cast<std::int64_t>(std::floor(tenths));
    // The second modulo keeps a negative count in 0 to 9. 3.7 tenths floor to 3, which is odd and
    // gives frame 2; 4.2 gives frame 1.
    return 1 + static_cast<std::int32_t>(((n % 10) + 10) % 10 % 2);
}

void markPresentFromEntity(KivaMotionRecord& r, const KivaVrEntity& e) {
    r.tileX = e.tileX;
    r.tileY = e.tileY;
    r.facing = e.dir;
    r.step = e.step;
    r.displayStep = e.step;
    r.frameTimer = 0.f;
    r.present = true;
}

}  // namespace

KivaMotionRecord& findOrInsert(KivaMotionTable& table, std::int32_t id) {
    // An existing record is returned unchanged. Callers compare its id field with the key to
    // recognise one that was just inserted.
    return table.records.try_emplace(id).first->second;
}

KivaMotionRecord* findRemoteMotion(KivaMotionTable& table, std::int32_t id) {
    auto it = table.records.find(id);
    return it == table.records.end() ? nullptr : &it->second;
}

const KivaMotionRecord* findRemoteMotion(const KivaMotionTable& table, std::int32_t id) {
    auto it = table.records.find(id);
    return it == table.records.end() ? nullptr : &it->second;
}

void clearMotion(KivaMotionTable& table) {
    table.records.clear();
    table.localId = 0;
}

void setLocalMotionId(KivaMotionTable& table, std::int32_t id) { table.localId = id; }

void updateDrawPosition(KivaMotionRecord& r) {
    if (r.slideT >= kMotionSlideDone) {
        r.drawX = static_cast<float>(r.tileX);
        r.drawY = static_cast<float>(r.tileY);
        return;
    }
    // The position moves in whole tenths of the way: from 4 to 5 at slideT 0.37 it is 4.3.
    const float f = static_cast<float>(tenthIndex(r.slideT)) / 10.f;
    r.drawX = r.fromX + (r.toX - r.fromX) * f;
    r.drawY = r.fromY + (r.toY - r.fromY) * f;

    // std::round takes halves away from zero.
    float rdx = std::round(r.toX - r.fromX);
    float rdy = std::round(r.toY - r.fromY);
    // Less than half a cell on both axes gives no direction, so the facing stays.
    if (rdx == 0.f && rdy == 0.f) return;
    // Longer slides are cut to one step per axis, since directionIndex knows only neighbours: (3,
    // -2) becomes (1, -1), facing 1.
    const auto dx = static_cast<std::int32_t>(std::clamp(rdx, -1.f, 1.f));
    const auto dy = static_cast<std::int32_t>(std::clamp(rdy, -1.f, 1.f));
    const std::int32_t facing = directionIndex(dx, dy);
    if (facing >= 0) {
        r.facing = facing;
        r.slideFacing = facing;
    }
}

void syncLocal(KivaMotionTable& table, std::int32_t localId, const KivaVrEntity& local) {
    if (localId < 1) return;
    table.localId = localId;
    KivaMotionRecord& r = findOrInsert(table, localId);
    // Only a new or absent record is snapped; doing so on each call would cut off a running slide.
    if (r.id != localId || !r.present) {
        r.id = localId;
        snapTo(r, local.tileX, local.tileY);
        r.frameTimer = 0.f;
        r.present = true;
    }
    r.tileX = local.tileX;
    r.tileY = local.tileY;
    r.facing = local.dir;
    r.step = local.step;
    r.displayStep = local.step;
    // During a slide the draw position belongs to tickRemoteMotion, so it follows the cell
    // directly only at rest.
    if (r.slideT >= kMotionSlideDone) {
        r.drawX = static_cast<float>(local.tileX);
        r.drawY = static_cast<float>(local.tileY);
    }
}

void applyRemoteMotionSnapshot(KivaMotionTable& table, const KivaWorldSnapshot& snapshot,
                               const std::vector<KivaVrEntity>& previousEntities) {
    std::unordered_set<std::int32_t> seen;
    seen.reserve(snapshot.entities.size() * 2 + 1);
    // The first record of each id in the list before, as findEntityById
    // would give it, without a scan per entity.
    std::unordered_map<std::int32_t, const KivaVrEntity*> previous;
    previous.reserve(previousEntities.size() * 2 + 1);
    for (const KivaVrEntity& p : previousEntities) previous.try_emplace(p.id, &p);

    for (const KivaVrEntity& e : snapshot.entities) {
        if (e.id <= 0 || e.isNpcMarker || e.isExitMarker) continue;
        KivaMotionRecord& r = findOrInsert(table, e.id);
        seen.insert(e.id);
        r.isMonster = isMonsterId(e.id);
        const std::int32_t nx = e.tileX;
        const std::int32_t ny = e.tileY;
        const auto found = previous.find(e.id);
        const KivaVrEntity* prev = found == previous.end() ? nullptr : found->second;

        // A new record has no cell of its own to start from, so the previous list supplies it.
        // Without an entry there, or after too long a jump, the entity appears directly on its new
        // cell.
        if (r.id != e.id) {
            r.id = e.id;
            const std::int64_t d = prev ? manhattan(prev->tileX, prev->tileY, nx, ny) : 0;
            if (prev && d >= 1 && d <= kMotionMaxSlideCells) {
                startSlide(r, static_cast<float>(prev->tileX), static_cast<float>(prev->tileY), prev->tileX,
                           prev->tileY, nx, ny);
                r.frameTimer = 0.f;
                r.frameMask = 0;
                r.resets = 0;
            } else {
                snapTo(r, nx, ny);
            }
            markPresentFromEntity(r, e);
            continue;
        }

        // An entity that comes back still has the cell where it was last seen, and slides from
        // there if that is near enough.
        if (!r.present) {
            const std::int32_t ox = r.tileX;
            const std::int32_t oy = r.tileY;
            const std::int64_t d = manhattan(ox, oy, nx, ny);
            if (d == 0 || d > kMotionMaxSlideCells) {
                snapTo(r, nx, ny);
            } else {
                startSlide(r, static_cast<float>(ox), static_cast<float>(oy), ox, oy, nx, ny);
                r.frameTimer = 0.f;
                r.frameMask = 0;
                r.resets = 0;
            }
            // No continue here: the code below must still take over cell, facing and step. A slide
            // begun just above counts there as running, and a restart begins at the same point.
            r.present = true;
        }

        const std::int32_t oldX = prev ? prev->tileX : r.tileX;
        const std::int32_t oldY = prev ? prev->tileY : r.tileY;
        const std::int64_t d = manhattan(oldX, oldY, nx, ny);
        // Read before startSlide sets slideT to 0, because the frame counters are cleared only for
        // a slide that begins at rest.
        const bool wasSliding = r.slideT < kMotionSlideDone;
        bool cellChanged = false;
        if (r.tileX == nx && r.tileY == ny) {
            // Already there: nothing moves, even when the list before this
            // one is stale (a reply without a snapshot part keeps it).
        } else if (d > kMotionMaxSlideCells) {
            snapTo(r, nx, ny);
            markPresentFromEntity(r, e);
            continue;
        } else {
            cellChanged = true;
        }

        if (cellChanged && d >= 1) {
            if (wasSliding) ++r.resets;
            float sx = static_cast<float>(oldX);
            float sy = static_cast<float>(oldY);
            // A new cell during a slide continues from the drawn point, not from the old cell,
            // which avoids a jump. Drawn at 4.6 on the way to 5, with 6 as the next cell, the new
            // slide runs from 4.6 to 6.
            if (r.present && (wasSliding || r.slideT < kMotionSlideDone)) {
                sx = r.drawX;
                sy = r.drawY;
            }
            startSlide(r, sx, sy, oldX, oldY, nx, ny);
            if (!wasSliding) {
                r.frameTimer = 0.f;
                r.frameMask = 0;
                r.resets = 0;
            }
        } else if (cellChanged && d == 0 && !wasSliding) {
            // The previous list already had the entity here but its record did not, so there is no
            // distance to slide and the record just catches up.
            snapTo(r, nx, ny);
        }

        r.tileX = nx;
        r.tileY = ny;

        // A monster that has not moved keeps the facing its last slide gave it; the others take
        // the snapshot's direction.
        if (!(r.isMonster && d == 0)) r.facing = e.dir;

        // A negative timer means that no attack is running.
        const bool fightPose = r.attackTimer >= 0.f && r.attackTimer < kMotionFightPoseSeconds;
        if (fightPose && !cellChanged && (e.step == 1 || e.step == 2) && r.step == 0) {
            // Keep the fight pose's frame.
        } else {
            r.step = e.step;
            // While the cell changes, only steps 0, 1 and 2 are shown. Another value is stored in
            // step and leaves the displayed frame as it was.
            if (e.step == 1 || e.step == 2 || !cellChanged || e.step == 0) r.displayStep = e.step;
        }
    }

    // Missing entities are marked absent, not erased, so that a returning one can slide from its
    // last cell. The local player's record is exempt.
    for (auto& [key, r] : table.records) {
        if (seen.count(key)) continue;
        if (table.localId > 0 && isSameEntityId(key, table.localId)) continue;
        r.present = false;
    }
    // Above the cap all absent records go at once, except the local player's. Present ones stay,
    // so the table may remain above the cap.
    if (table.records.size() > kMotionRecordCap)
        std::erase_if(table.records, [&table](const auto& entry) {
            return !entry.second.present && !(table.localId > 0 && isSameEntityId(entry.first, table.localId));
        });
}

void tickRemoteMotion(KivaMotionTable& table, float dt, float stepTime) {
    // The negated test also turns NaN into 0, which a plain dt <= 0 would let through.
    if (!(dt > 0.f)) dt = 0.f;
    // A shorter step time is raised to the minimum because T and tenth are divisors below.
    const float T = std::max(stepTime, kMotionMinStepSeconds);
    const float tenth = T / 10.f;

    for (auto& [key, r] : table.records) {
        if (r.attackTimer >= 0.f) {
            r.attackTimer += dt;
            if (r.attackTimer >= kMotionFightPoseSeconds) r.attackTimer = -1.f;
        }
        if (r.attackedBy > 0) {
            // The target's mark lasts as long as the attacker's pose. Depending on which record
            // the loop visits first, it is cleared in the tick that ends the pose or in the next
            // one.
            const KivaMotionRecord* attacker = findRemoteMotion(table, r.attackedBy);
            if (!attacker || !(attacker->attackTimer >= 0.f && attacker->attackTimer <= kMotionFightPoseSeconds)) {
                r.attackedBy = 0;
                r.attackKind = 0;
            }
        }

        if (r.slideT < kMotionSlideDone) {
            r.slideT = std::min(1.f, r.slideT + dt / T);
            updateDrawPosition(r);
            // slideT * T / tenth is slideT times 10, so the frame changes with each tenth whatever
            // the step time.
            r.displayStep = alternatingFrame(r.slideT * T / tenth);
            // Marks the tenth just reached: 0.37 sets bit 3. Tenths that a long frame skips stay
            // unset.
            r.frameMask = static_cast<std::uint16_t>(r.frameMask | (1u << tenthIndex(r.slideT)));
            if (r.slideT >= kMotionSlideDone) {
                r.slideT = 1.f;
                r.frameMask = 0;
                r.resets = 0;
                r.drawX = static_cast<float>(r.tileX);
                r.drawY = static_cast<float>(r.tileY);
            }
            // This also holds for the tick that ends the slide, so the resting frames below take
            // over one tick later.
            continue;
        }

        r.drawX = static_cast<float>(r.tileX);
        r.drawY = static_cast<float>(r.tileY);
        // A resting monster shows frame 0 whatever its step, while others with step 1 or 2 go on
        // walking in place.
        if (r.isMonster) {
            r.frameTimer = 0.f;
            r.displayStep = 0;
        } else if (r.step == 1 || r.step == 2) {
            r.frameTimer += dt;
            r.displayStep = alternatingFrame(r.frameTimer / tenth);
        } else {
            r.frameTimer = 0.f;
            r.displayStep = r.step;
        }
    }
}

void onAttack(KivaMotionTable& table, std::int32_t attackerId, std::int32_t targetId, bool flag, std::int32_t kind) {
    // More than one id may match the local player, so both are mapped to localId, the key of its
    // record.
    if (table.localId > 0) {
        if (attackerId > 0 && isSameEntityId(attackerId, table.localId)) attackerId = table.localId;
        if (targetId > 0 && isSameEntityId(targetId, table.localId)) targetId = table.localId;
    }
    if (attackerId > 0) {
        KivaMotionRecord& a = findOrInsert(table, attackerId);
        a.id = attackerId;
        // Kinds above 2 leave the timer alone and start no pose. Kinds of 0 or less start it but
        // clear attacking.
        if (kind <= 2) {
            a.attackTimer = 0.f;
            a.attacking = kind == 1 || kind == 2;
        }
    }
    if (attackerId > 0 && targetId > 0) {
        KivaMotionRecord& t = findOrInsert(table, targetId);
        t.id = targetId;
        t.attackedBy = attackerId;
        t.attackEventFlag = flag;
        // Other kinds are stored as 0, yet attackedBy is still set; the next tick drops it unless
        // the attacker's timer is running.
        t.attackKind = (kind == 1 || kind == 2) ? kind : 0;
    }
}

// Numbers the eight neighbours in turn from (0, -1), so opposite directions differ by 4: (1, 0) is
// 2 and (-1, 0) is 6. (0, 0) and longer steps give -1, which a caller must check before using the
// result.
int directionIndex(int dx, int dy) {
    static const int kSteps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    for (int i = 0; i < 8; ++i)
        if (kSteps[i][0] == dx && kSteps[i][1] == dy) return i;
    return -1;
}
