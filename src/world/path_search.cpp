/*
 * Finds the next step of a walk on a small grid laid around the start cell. findWalkPath sizes the
 * shared work areas, stores the passability test's answer for each grid cell, and has gridRelax
 * spread costs from the target back to the start. Because the costs run backwards, the start's
 * cheapest neighbour is the step and no path has to be traced. gridRelax works on whatever the
 * shared areas hold, so the grid must be filled before it is called. nearestPassableTile uses none
 * of this state.
 */
#include "world/path_search.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Cost of a cell the search has not reached; a smaller cost counts as an improvement.
constexpr std::uint32_t kUnreached = 0xffff;
constexpr std::size_t kMinQueueEntries = 8192;

struct GridPoint {
    std::int32_t gx;
    std::int32_t gy;
};

// Reused between calls; only resized.
struct PathWorkAreas {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> passable;
    std::vector<std::uint32_t> cost;
    std::vector<GridPoint> queue;
};

PathWorkAreas& workAreas() {
    static PathWorkAreas areas;
    return areas;
}

bool insideGrid(const PathWorkAreas& a, std::int32_t gx, std::int32_t gy) {
    return gx >= 0 && gy >= 0 && gx < a.width && gy < a.height;
}

// True for the interior, which leaves out the outermost ring of cells. That ring never receives a
// cost.
bool insideGuard(const PathWorkAreas& a, std::int32_t gx, std::int32_t gy) {
    return gx >= 1 && gy >= 1 && gx <= a.width - 2 && gy <= a.height - 2;
}

std::size_t cellIndex(const PathWorkAreas& a, std::int32_t gx, std::int32_t gy) {
    return static_cast<std::size_t>(gx) + static_cast<std::size_t>(gy) * static_cast<std::size_t>(a.width);
}

std::int64_t clamp64(std::int64_t v, std::int64_t lo, std::int64_t hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

bool gridRelax(std::int32_t sourceGx, std::int32_t sourceGy, std::int32_t destGx, std::int32_t destGy,
               std::int32_t& outGx, std::int32_t& outGy) {
    PathWorkAreas& a = workAreas();
    if (!insideGrid(a, sourceGx, sourceGy) || !insideGrid(a, destGx, destGy)) return false;
    // Costs left from an earlier search would look like cells already reached.
    std::fill(a.cost.begin(), a.cost.end(), kUnreached);

    // Every cell is queued at most once from the interior (costs only fall
    // in FIFO order with unit steps) and guard cells at most once each, so
    // a ring of W x H + 1 entries never overruns.
    const std::size_t ringSize = a.queue.size();
    std::size_t head = 0;
    std::size_t tail = 0;
    auto push = [&](std::int32_t gx, std::int32_t gy) {
        a.queue[tail] = GridPoint{gx, gy};
        tail = (tail + 1) % ringSize;
    };

    if (insideGuard(a, sourceGx, sourceGy)) a.cost[cellIndex(a, sourceGx, sourceGy)] = 0;
    push(sourceGx, sourceGy);

    static constexpr std::int32_t kStraight[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    // Equal head and tail mean an empty ring, so it needs one entry more than it may ever hold.
    while (head != tail) {
        GridPoint p = a.queue[head];
        head = (head + 1) % ringSize;
        // Cells leave the ring in order of cost, so by now each cell as cheap as the destination,
        // or cheaper, has its final cost.
        if (p.gx == destGx && p.gy == destGy) break;
        std::size_t pi = cellIndex(a, p.gx, p.gy);
        // A step costs the passable value of the cell being left: 1 for an open cell, 0 for a
        // closed source. A closed target therefore still spreads costs, and a walker can approach
        // it.
        std::uint32_t e = a.cost[pi] + a.passable[pi];
        for (const auto& d : kStraight) {
            std::int32_t nx = p.gx + d[0];
            std::int32_t ny = p.gy + d[1];
            if (!insideGrid(a, nx, ny)) continue;
            std::size_t ni = cellIndex(a, nx, ny);
            if (a.passable[ni] == 0) continue;
            if (e < a.cost[ni]) {
                // A guard cell is queued without a cost. When its turn comes, e is 65535 + 1 =
                // 65536, which beats no cell, so the search ends at the border.
                if (insideGuard(a, nx, ny)) a.cost[ni] = e;
                push(nx, ny);
            }
        }
    }

    std::size_t di = cellIndex(a, destGx, destGy);
    // A closed cell gets no cost, so a destination other than the source must be open itself. For
    // findWalkPath that is the walker's own cell: the test has to accept it.
    if (a.cost[di] == kUnreached) return false;

    static constexpr std::int32_t kAll[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}};
    outGx = destGx;
    outGy = destGy;
    // The limit starts one above the destination's cost and falls with each better neighbour. With
    // a destination cost of 4, a straight neighbour at 3 is taken first and a diagonal one at 2
    // then replaces it; on a tie the later entry of kAll wins.
    std::uint32_t best = a.cost[di] + a.passable[di];
    for (const auto& d : kAll) {
        std::int32_t nx = destGx + d[0];
        std::int32_t ny = destGy + d[1];
        if (!insideGrid(a, nx, ny)) continue;
        std::uint32_t c = a.cost[cellIndex(a, nx, ny)];
        if (c <= best) {
            outGx = nx;
            outGy = ny;
            best = c;
        }
    }
    return true;
}

bool findWalkPath(const KivaPassabilityTest& test, std::int32_t startX, std::int32_t startY, std::int32_t targetX,
                  std::int32_t targetY, std::int32_t& outX, std::int32_t& outY, std::int32_t halfX,
                  std::int32_t halfY) {
    // Calling an empty std::function would throw.
    if (!test) return false;
    if (startX == targetX && startY == targetY) return false;

    const std::int32_t hx = std::clamp(halfX, 1, kPathSearchMaxHalfSize);
    const std::int32_t hy = std::clamp(halfY, 1, kPathSearchMaxHalfSize);
    PathWorkAreas& a = workAreas();
    // A half-size of 10 gives 22 columns: the start sits at index 11 and the guard at 0 and 21.
    a.width = 2 * hx + 2;
    a.height = 2 * hy + 2;
    const std::size_t cells = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height);
    a.passable.assign(cells, 0);
    a.cost.assign(cells, kUnreached);
    // The ring only grows, and gridRelax takes its length from the vector, so a larger one left
    // from an earlier call still works.
    if (a.queue.size() < std::max(kMinQueueEntries, cells + 1)) a.queue.resize(std::max(kMinQueueEntries, cells + 1));

    // Differences of outside coordinates are taken in 64 bits.
    const std::int64_t dx = static_cast<std::int64_t>(targetX) - startX;
    const std::int64_t dy = static_cast<std::int64_t>(targetY) - startY;
    // For a target one step away the test alone decides, and no grid is filled.
    if (std::llabs(dx) <= 1 && std::llabs(dy) <= 1) {
        if (!test(targetX, targetY)) return false;
        outX = targetX;
        outY = targetY;
        return true;
    }

    // A target outside the window is pulled in on each axis separately: with hx = 10 a dx of -25
    // becomes -10, grid column 1.
    const std::int32_t cdx = static_cast<std::int32_t>(clamp64(dx, -hx, hx));
    const std::int32_t cdy = static_cast<std::int32_t>(clamp64(dy, -hy, hy));

    auto worldX = [&](std::int32_t gx) { return static_cast<std::int64_t>(startX) + gx - (hx + 1); };
    auto worldY = [&](std::int32_t gy) { return static_cast<std::int64_t>(startY) + gy - (hy + 1); };
    for (std::int32_t gy = 0; gy < a.height; ++gy) {
        const std::int64_t wy = worldY(gy);
        for (std::int32_t gx = 0; gx < a.width; ++gx) {
            const std::int64_t wx = worldX(gx);
            // Cells past the 32-bit range do not exist and stay closed.
            bool open = wx >= INT32_MIN && wx <= INT32_MAX && wy >= INT32_MIN && wy <= INT32_MAX &&
                        test(static_cast<std::int32_t>(wx), static_cast<std::int32_t>(wy));
            a.passable[cellIndex(a, gx, gy)] = open ? 1u : 0u;
        }
    }

    const std::int32_t goalGx = hx + 1 + cdx;
    const std::int32_t goalGy = hy + 1 + cdy;
    if (!insideGuard(a, goalGx, goalGy)) return false;

    std::int32_t stepGx = 0;
    std::int32_t stepGy = 0;
    if (!gridRelax(goalGx, goalGy, hx + 1, hy + 1, stepGx, stepGy)) return false;

    // The grid already holds the test's answer for the chosen cell.
    if (a.passable[cellIndex(a, stepGx, stepGy)] == 0) return false;
    outX = static_cast<std::int32_t>(worldX(stepGx));
    outY = static_cast<std::int32_t>(worldY(stepGy));
    return !(outX == startX && outY == startY);
}

bool nearestPassableTile(const KivaPassabilityTest& test, std::int32_t x, std::int32_t y, std::int32_t& outX,
                         std::int32_t& outY) {
    if (!test) return false;
    if (test(x, y)) {
        outX = x;
        outY = y;
        return true;
    }
    // The loops count in 64 bits because y - 1 or x + 1 would overflow at the ends of the 32-bit
    // range; cells beyond it are skipped.
    for (std::int64_t yy = static_cast<std::int64_t>(y) - 1; yy <= static_cast<std::int64_t>(y) + 1; ++yy) {
        for (std::int64_t xx = static_cast<std::int64_t>(x) - 1; xx <= static_cast<std::int64_t>(x) + 1; ++xx) {
            if (xx < INT32_MIN || xx > INT32_MAX || yy < INT32_MIN || yy > INT32_MAX) continue;
            if (test(static_cast<std::int32_t>(xx), static_cast<std::int32_t>(yy))) {
                outX = static_cast<std::int32_t>(xx);
                outY = static_cast<std::int32_t>(yy);
                return true;
            }
        }
    }
    return false;
}
