#include "world/targeting.hpp"

#include "world/entity_id.hpp"
#include "world/world_snapshot.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace {

KivaVrEntity at(int id, int x, int y) {
    KivaVrEntity e;
    e.id = id;
    e.tileX = x;
    e.tileY = y;
    return e;
}

TEST(Targeting, SameEntityIdTable) {
    struct Case {
        int a, b;
        bool same;
    };
    const Case cases[] = {{5, 1005, true},
                          {1005, 5, true},
                          {5, 2005, false},
                          {0, 0, false},
                          {-3, -3, false},
                          {2005, 2005, true},
                          {1000, 0, false},
                          {1999, 999, true},
                          {INT_MAX, INT_MAX, true},
                          {INT_MIN, INT_MIN, false},
                          {INT_MAX, INT_MAX - 1000, false}};
    for (const auto& c : cases) EXPECT_EQ(isSameEntityId(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(Targeting, EntityUnderPointerReachesOneCellUp) {
    KivaWorldSnapshot s;
    s.entities = {at(-1, 10, 10), at(2005, 10, 20)};
    // rows: view of 15 rows starting at row 10
    struct Case {
        int x, y, top, rows;
        bool hit;
    };
    const Case cases[] = {
        {10, 19, 10, 15, true},   // the cell just above the monster
        {10, 20, 10, 15, false},  // its own cell, not in the two top rows
        {10, 20, 19, 15, true},   // its own cell in the second row
        {10, 20, 20, 15, true},   // its own cell in the top row
        {10, 19, 5, 15, false},   // the cell above, but in the bottom row
        {10, 9, 9, 15, false},    // markers do not count
        {10, 19, 30, 15, false},  // above the view
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isEntityUnderPointer(s, c.x, c.y, c.y - c.top, c.rows), c.hit) << c.y << " top " << c.top;
    }
    EXPECT_EQ(entityIdAt(s, 10, 10), 0);
    EXPECT_EQ(entityIdAt(s, 10, 20), 2005);
}

TEST(Targeting, NearestEntityKeepsTheEarlierOnTies) {
    KivaWorldSnapshot s;
    s.entities = {at(-1, 0, 0), at(1003, 0, 0), at(2005, 2, 0), at(2006, 1, 0)};
    // Between the centres of (0,0) and (2,0): (30, 10) is 20 px from both.
    EXPECT_EQ(nearestEntityInRadius(s, 30.f, 10.f, 25.f), 2006);
    s.entities = {at(1003, 0, 0), at(2005, 2, 0)};
    EXPECT_EQ(nearestEntityInRadius(s, 30.f, 10.f, 25.f), 1003);
    // Exactly at the radius is not found.
    EXPECT_EQ(nearestEntityInRadius(s, 30.f, 10.f, 20.f), -1);
    EXPECT_EQ(pickEntityNearPoint(s, 30.f, 10.f, 20.f, 35.f, 5.f, 77), 77);
    EXPECT_EQ(pickEntityNearPoint(s, 30.f, 10.f, 20.f, 60.f, 5.f, 77), -1);
    EXPECT_EQ(pickEntityNearPoint(s, 30.f, 10.f, 20.f, 35.f, 5.f, 0), -1);
}

}  // namespace
