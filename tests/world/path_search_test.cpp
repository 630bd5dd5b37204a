/*
 * Checks the search for the next step of a walk and the search for an open tile near a given one.
 * findWalkPath looks at a window around the start, sized by the two half-sizes, and gives back
 * just the first step, so a walker asks again from each new tile. Which tiles are open comes from
 * a callback, so the tests need no map.
 */
#include "world/path_search.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Cell = std::pair<int, int>;

// The set is moved into the returned function, which therefore owns its walls and may outlive the
// argument.
KivaPassabilityTest openExcept(std::set<Cell> walls) {
    return [walls = std::move(walls)](int x, int y) { return walls.count({x, y}) == 0; };
}

struct StepCase {
    const char* what;
    int tx, ty;
    int hx, hy;
    bool found;
    int sx, sy;
};

TEST(PathSearch, StepsOnOpenFieldAndAtTheViewEdge) {
    // With half-size 12 the east edge of the window is 50 + 12 = 62, which belongs to the closed
    // guard border, so 61 is the last column that can be reached. Goals outside the window are
    // clamped into it: those far east or south land on the border and fail, while those far west
    // or north land on an open cell.
    const StepCase cases[] = {
        {"adjacent diagonal is taken as is", 51, 49, 12, 12, true, 51, 49},
        {"south-east goal starts diagonally", 55, 55, 12, 12, true, 51, 51},
        {"straight east goal steps east", 55, 50, 12, 12, true, 51, 50},
        {"far west goal is clamped and reached", 20, 50, 12, 12, true, 49, 50},
        {"far east goal clamps onto the guard border", 80, 50, 12, 12, false, 0, 0},
        {"far south goal clamps onto the guard border", 50, 80, 12, 12, false, 0, 0},
        {"far north goal is clamped and reached", 50, 20, 12, 12, true, 50, 49},
        {"eleven east is inside the window", 61, 50, 12, 12, true, 51, 50},
        {"zero half-sizes count as one", 48, 50, 0, 0, true, 49, 50},
    };
    for (const auto& c : cases) {
        // The value -7 is no expected answer, so a result that was never written would show.
        int ox = -7, oy = -7;
        bool found = findWalkPath(openExcept({}), 50, 50, c.tx, c.ty, ox, oy, c.hx, c.hy);
        EXPECT_EQ(found, c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(ox, c.sx) << c.what;
            EXPECT_EQ(oy, c.sy) << c.what;
        }
    }
}

TEST(PathSearch, RefusesWithoutTestSameCellOrBlockedNeighbour) {
    int ox = -7, oy = -7;
    EXPECT_FALSE(findWalkPath(nullptr, 0, 0, 5, 5, ox, oy, 12, 12));
    EXPECT_FALSE(findWalkPath(openExcept({}), 3, 3, 3, 3, ox, oy, 12, 12));
    // The goal is next to the start but closed; being adjacent does not excuse it from the
    // passability test.
    EXPECT_FALSE(findWalkPath(openExcept({{4, 3}}), 3, 3, 4, 3, ox, oy, 12, 12));
    EXPECT_EQ(ox, -7);
}

TEST(PathSearch, GoesAroundAWall) {
    // A wall east of the start from y = 45 to y = 52; the way round is north.
    std::set<Cell> walls;
    // The gaps nearest the start are at y = 44 and y = 53. The checks below accept either way
    // round, as long as it takes single steps, enters no wall and needs fewer than 20 steps.
    for (int y = 45; y <= 52; ++y) walls.insert({51, y});
    int x = 50, y = 50;
    int steps = 0;
    // The limit of 40 ends the loop if the steps chosen from tile to tile ever go back and forth.
    while (!(x == 56 && y == 50) && steps < 40) {
        int nx = 0, ny = 0;
        ASSERT_TRUE(findWalkPath(openExcept(walls), x, y, 56, 50, nx, ny, 12, 12)) << "at " << x << "," << y;
        EXPECT_LE(std::abs(nx - x), 1);
        EXPECT_LE(std::abs(ny - y), 1);
        EXPECT_EQ(walls.count({nx, ny}), 0u);
        x = nx;
        y = ny;
        ++steps;
    }
    EXPECT_EQ(x, 56);
    EXPECT_EQ(y, 50);
    EXPECT_LT(steps, 20);
}

TEST(PathSearch, EnclosedTargetTerminatesWithoutStep) {
    std::set<Cell> walls;
    // Together with the two side cells this closes all eight neighbours of (60, 50), so no
    // diagonal gap is left. The goal itself lies inside the window, and the search must run out of
    // cells and return.
    for (int d = -1; d <= 1; ++d) {
        walls.insert({60 + d, 49});
        walls.insert({60 + d, 51});
    }
    walls.insert({59, 50});
    walls.insert({61, 50});
    int ox = -7, oy = -7;
    EXPECT_FALSE(findWalkPath(openExcept(walls), 50, 50, 60, 50, ox, oy, 12, 12));
}

TEST(PathSearch, CallsTheTestOncePerGridCellAndStaysInsideTheWindow) {
    // Largest allowed view, and an oversized request clamped to it.
    for (int half : {512, 100000}) {
        long calls = 0;
        int minX = 1 << 30, maxX = -(1 << 30);
        KivaPassabilityTest test = [&](int x, int y) {
            ++calls;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            return true;
        };
        int ox = 0, oy = 0;
        ASSERT_TRUE(findWalkPath(test, 0, 0, 400, 300, ox, oy, half, half));
        EXPECT_EQ(ox, 1);
        EXPECT_EQ(oy, 1);
        // The grid is 2 x 512 + 2 = 1026 cells wide, from -513 to 512, border included. The same
        // count for the oversized request proves the clamp to 512.
        EXPECT_EQ(calls, 1026L * 1026L);
        EXPECT_EQ(minX, -513);
        EXPECT_EQ(maxX, 512);
    }
}

TEST(PathSearch, CoordinatesNearTheIntLimitsDoNotWrap) {
    int ox = 0, oy = 0;
    // The distance from start to goal does not fit in 32 bits; a wrapped difference would send the
    // walker east instead of west.
    EXPECT_TRUE(findWalkPath(openExcept({}), INT32_MAX - 1, 0, INT32_MIN, 0, ox, oy, 12, 12));
    EXPECT_EQ(ox, INT32_MAX - 2);
    EXPECT_EQ(oy, 0);
    // The window reaches past INT32_MAX; those cells count as closed.
    EXPECT_TRUE(findWalkPath(openExcept({}), INT32_MAX, 0, INT32_MAX - 5, 0, ox, oy, 3, 3));
    EXPECT_EQ(ox, INT32_MAX - 1);
}

TEST(PathSearch, NearestPassableTile) {
    int ox = 0, oy = 0;
    EXPECT_TRUE(nearestPassableTile(openExcept({}), 5, 5, ox, oy));
    EXPECT_EQ(std::make_pair(ox, oy), std::make_pair(5, 5));

    // Blocked centre whose north-west and south neighbours are open.
    std::set<Cell> walls = {{5, 4}, {6, 4}, {4, 5}, {5, 5}, {6, 5}, {4, 6}, {6, 6}};
    // Both (4, 4) and (5, 6) are open. The diagonal one is expected, so the order of the scan
    // decides and not the straight distance.
    EXPECT_TRUE(nearestPassableTile(openExcept(walls), 5, 5, ox, oy));
    EXPECT_EQ(std::make_pair(ox, oy), std::make_pair(4, 4));

    auto closed = [](int, int) { return false; };
    EXPECT_FALSE(nearestPassableTile(closed, 5, 5, ox, oy));
}

}  // namespace
