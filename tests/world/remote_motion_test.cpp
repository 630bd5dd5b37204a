/*
 * Feeds entity lists and injected frame times into a motion table and reads back where a figure is
 * drawn, which way it faces and which walk frame it shows. MotionDriver ties the pieces together:
 * update swaps the lists and applies them, runTo ticks the table, and rec reads one record. Since
 * rec dereferences the lookup unchecked, an id must have a record before it is asked for. No real
 * clock runs, so the expected positions follow from the times passed in alone.
 */
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

KivaVrEntity entity(int id, int x, int y, int dir = 0, int step = 0) {
    KivaVrEntity e;
    e.id = id;
    e.tileX = x;
    e.tileY = y;
    e.dir = dir;
    e.step = step;
    return e;
}

// Feeds snapshots the way the world update does: the list before each
// update becomes the previous list.
struct MotionDriver {
    KivaMotionTable table;
    KivaWorldSnapshot snapshot;
    float clock = 0.f;

    // The copy into previousEntities has to come before the move, or the cells the figures came
    // from would be lost. No time passes here, so what a test reads right after is the state
    // before any tick.
    void update(std::vector<KivaVrEntity> entities) {
        snapshot.previousEntities = snapshot.entities;
        snapshot.entities = std::move(entities);
        applyRemoteMotionSnapshot(table, snapshot, snapshot.previousEntities);
    }
    // Advances the injected clock to an absolute time in a few frames.
    void runTo(float t, int frames = 4) {
        // Each frame's time is worked out from the fixed start, so the last one lands on t: from 0
        // to 0.02 in four frames gives ticks of about 0.005 s.
        const float start = clock;
        for (int i = 1; i <= frames; ++i) {
            float next = start + (t - start) * static_cast<float>(i) / static_cast<float>(frames);
            tickRemoteMotion(table, next - clock, kMotionStepSeconds);
            clock = next;
        }
    }
    const KivaMotionRecord& rec(int id) { return *findRemoteMotion(table, id); }
};

TEST(RemoteMotion, FirstSightSnapsThenOneCellSlidesInTenths) {
    MotionDriver m;
    m.update({entity(2005, 10, 10, 4)});
    EXPECT_FLOAT_EQ(m.rec(2005).drawX, 10.f);
    EXPECT_FLOAT_EQ(m.rec(2005).drawY, 10.f);
    EXPECT_FLOAT_EQ(m.rec(2005).slideT, 1.f);
    EXPECT_TRUE(m.rec(2005).isMonster);

    m.update({entity(2005, 11, 10, 2, 1)});
    EXPECT_FLOAT_EQ(m.rec(2005).drawX, 10.f);
    EXPECT_FLOAT_EQ(m.rec(2005).slideT, 0.f);
    EXPECT_EQ(m.rec(2005).facing, 2);

    struct At {
        float t;
        float x;
        int frame;
    };
    // Mid-tenth sample times: the figure stands on the tenth it has passed
    // and its walk frame flips every 0.044 s.
    const At samples[] = {
        {0.02f, 10.0f, 1}, {0.066f, 10.1f, 2}, {0.11f, 10.2f, 1}, {0.23f, 10.5f, 2}, {0.42f, 10.9f, 2}};
    // The samples share one driver, so their times must rise. At 0.23 s five tenths have passed
    // (0.23 / 0.044 is about 5.2), hence 10.5; after an odd number of tenths the frame is 2, after
    // an even number 1.
    for (const auto& s : samples) {
        m.runTo(s.t);
        EXPECT_NEAR(m.rec(2005).drawX, s.x, 1e-4) << "t=" << s.t;
        EXPECT_FLOAT_EQ(m.rec(2005).drawY, 10.f);
        EXPECT_EQ(m.rec(2005).displayStep, s.frame) << "t=" << s.t;
    }
    m.runTo(0.45f);
    EXPECT_FLOAT_EQ(m.rec(2005).drawX, 11.f);
    EXPECT_FLOAT_EQ(m.rec(2005).slideT, 1.f);
    EXPECT_EQ(m.rec(2005).frameMask, 0);
    m.runTo(0.5f);
    EXPECT_EQ(m.rec(2005).displayStep, 0);  // a monster at rest
}

TEST(RemoteMotion, TwelveCellsSlideThirteenSnap) {
    struct Case {
        int dx, dy;
        bool slides;
    };
    // The limit of 12 is on the sum of both distances, not on the longer one: (7, 6) adds up to 13
    // and snaps although neither side exceeds 7. The sign is dropped first, as -13 shows.
    const Case cases[] = {{12, 0, true}, {6, 6, true}, {13, 0, false}, {7, 6, false}, {-13, 0, false}};
    for (const auto& c : cases) {
        MotionDriver m;
        m.update({entity(1003, 50, 50)});
        m.update({entity(1003, 50 + c.dx, 50 + c.dy)});
        const auto& r = m.rec(1003);
        EXPECT_EQ(r.slideT < 1.f, c.slides) << c.dx << "," << c.dy;
        EXPECT_EQ(r.tileX, 50 + c.dx);
        if (!c.slides) {
            EXPECT_FLOAT_EQ(r.drawX, static_cast<float>(50 + c.dx));
        }
    }
}

TEST(RemoteMotion, NewSnapshotMidSlideStartsFromDrawnPosition) {
    MotionDriver m;
    m.update({entity(1003, 10, 10)});
    m.update({entity(1003, 11, 10)});
    m.runTo(0.23f);
    ASSERT_NEAR(m.rec(1003).drawX, 10.5f, 1e-4);
    // This arrives halfway through the first slide. The new one starts at the drawn 10.5 so the
    // figure does not jump, while startTileX takes the cell 11 it was heading for.
    m.update({entity(1003, 12, 10)});
    const auto& r = m.rec(1003);
    EXPECT_EQ(r.resets, 1);
    EXPECT_NEAR(r.fromX, 10.5f, 1e-4);
    EXPECT_FLOAT_EQ(r.toX, 12.f);
    EXPECT_EQ(r.startTileX, 11);
    EXPECT_NEAR(r.drawX, 10.5f, 1e-4);
}

TEST(RemoteMotion, FacingOfMonsterOnItsCellStays) {
    MotionDriver m;
    m.update({entity(2005, 10, 10, 4), entity(1003, 20, 20, 4)});
    m.update({entity(2005, 10, 10, 6), entity(1003, 20, 20, 6)});
    EXPECT_EQ(m.rec(2005).facing, 4);
    EXPECT_EQ(m.rec(1003).facing, 6);
}

TEST(RemoteMotion, AbsentEntitySlidesBackFromItsLastCell) {
    MotionDriver m;
    m.update({entity(1003, 10, 10)});
    m.update({});
    EXPECT_FALSE(m.rec(1003).present);
    // The list before this one is empty, so the start at 10 can only come from the record kept
    // while the entity was absent.
    m.update({entity(1003, 15, 10)});
    const auto& r = m.rec(1003);
    EXPECT_TRUE(r.present);
    EXPECT_FLOAT_EQ(r.fromX, 10.f);
    EXPECT_FLOAT_EQ(r.toX, 15.f);
    EXPECT_LT(r.slideT, 1.f);
    m.runTo(0.5f);
    EXPECT_FLOAT_EQ(m.rec(1003).drawX, 15.f);
}

TEST(RemoteMotion, StaleListAfterEmptySnapshotDoesNotReplayAFinishedSlide) {
    MotionDriver m;
    m.update({entity(1003, 10, 10)});
    m.update({entity(1003, 11, 10)});
    m.runTo(0.5f);
    // A reply without a snapshot part keeps both lists as they were.
    applyRemoteMotionSnapshot(m.table, m.snapshot, m.snapshot.previousEntities);
    // The lists still read 10 before and 11 now, so starting over would show as slideT 0 and drawX
    // 10.
    EXPECT_FLOAT_EQ(m.rec(1003).slideT, 1.f);
    EXPECT_FLOAT_EQ(m.rec(1003).drawX, 11.f);
}

TEST(RemoteMotion, LocalRecordIsNeverMarkedAbsent) {
    MotionDriver m;
    // The record goes under 5, the id passed in, not under the entity's own 1005; rec(5) below
    // depends on it.
    syncLocal(m.table, 5, entity(1005, 30, 30, 2));
    EXPECT_EQ(m.table.localId, 5);
    m.update({entity(1003, 1, 1)});
    EXPECT_TRUE(m.rec(5).present);
    EXPECT_FLOAT_EQ(m.rec(5).drawX, 30.f);
    EXPECT_EQ(m.rec(5).facing, 2);
}

TEST(RemoteMotion, PlayerAtRestWalksInPlace) {
    MotionDriver m;
    m.update({entity(1003, 10, 10, 0, 1)});
    m.runTo(0.02f);
    EXPECT_EQ(m.rec(1003).displayStep, 1);
    m.runTo(0.066f);
    EXPECT_EQ(m.rec(1003).displayStep, 2);
    m.update({entity(1003, 10, 10, 0, 0)});
    m.runTo(0.1f);
    EXPECT_EQ(m.rec(1003).displayStep, 0);
    EXPECT_FLOAT_EQ(m.rec(1003).frameTimer, 0.f);
}

TEST(RemoteMotion, TinyStepTimeCountsAsFiftyMilliseconds) {
    MotionDriver m;
    m.update({entity(1003, 10, 10)});
    m.update({entity(1003, 11, 10)});
    tickRemoteMotion(m.table, 0.026f, 0.01f);  // just past half of 0.05 s
    EXPECT_NEAR(m.rec(1003).drawX, 10.5f, 1e-4);
    tickRemoteMotion(m.table, 0.03f, 0.01f);
    EXPECT_FLOAT_EQ(m.rec(1003).drawX, 11.f);
    tickRemoteMotion(m.table, -5.f, 0.44f);  // negative time is no time
    EXPECT_FLOAT_EQ(m.rec(1003).drawX, 11.f);
}

TEST(RemoteMotion, AttackPoseLastsHalfASecondAndUnlinksTheTarget) {
    MotionDriver m;
    onAttack(m.table, 2005, 1003, false, 1);
    EXPECT_FLOAT_EQ(m.rec(2005).attackTimer, 0.f);
    EXPECT_TRUE(m.rec(2005).attacking);
    EXPECT_EQ(m.rec(1003).attackedBy, 2005);
    EXPECT_EQ(m.rec(1003).attackKind, 1);
    EXPECT_FALSE(m.rec(1003).attackEventFlag);

    m.runTo(0.4f);
    EXPECT_NEAR(m.rec(2005).attackTimer, 0.4f, 1e-5);
    EXPECT_EQ(m.rec(1003).attackedBy, 2005);
    // A single tick reaches 0.5 and ends the pose, setting the timer to -1. The target's link is
    // looked at after a further tick, at 0.51 s.
    m.runTo(0.5f, 1);
    EXPECT_FLOAT_EQ(m.rec(2005).attackTimer, -1.f);
    m.runTo(0.51f, 1);
    EXPECT_EQ(m.rec(1003).attackedBy, 0);
    EXPECT_EQ(m.rec(1003).attackKind, 0);
}

TEST(RemoteMotion, AttackOnTheLocalPlayerUsesItsOwnId) {
    MotionDriver m;
    setLocalMotionId(m.table, 5);
    // The flag sends the hit to the record of the local id 5, so no record for 1005 appears. That
    // id must be set beforehand.
    onAttack(m.table, 2005, 1005, true, 3);
    EXPECT_EQ(findRemoteMotion(m.table, 1005), nullptr);
    EXPECT_EQ(m.rec(5).attackedBy, 2005);
    EXPECT_EQ(m.rec(5).attackKind, 0);        // only kinds 1 and 2 are kept
    EXPECT_LT(m.rec(2005).attackTimer, 0.f);  // kind 3 starts no pose
}

TEST(RemoteMotion, ClearForgetsEverything) {
    MotionDriver m;
    m.update({entity(1003, 1, 1)});
    setLocalMotionId(m.table, 7);
    clearMotion(m.table);
    EXPECT_TRUE(m.table.records.empty());
    EXPECT_EQ(m.table.localId, 0);
}

TEST(Directions, IndexOfUnitSteps) {
    // Each row is dx, dy and the index wanted. Starting from (0, -1) the indices run clockwise
    // with y growing downwards; a zero or longer step gives -1.
    const int table[][3] = {{0, -1, 0}, {1, -1, 1},  {1, 0, 2},  {1, 1, 3},  {0, 1, 4},  {-1, 1, 5},
                            {-1, 0, 6}, {-1, -1, 7}, {0, 0, -1}, {2, 0, -1}, {1, -2, -1}};
    for (const auto& row : table) EXPECT_EQ(directionIndex(row[0], row[1]), row[2]) << row[0] << "," << row[1];
}

}  // namespace

namespace {

TEST(RemoteMotion, EverNewIdsKeepTheTableBoundedWhileThoseInSightAndTheLocalPlayerStay) {
    MotionDriver m;
    m.table.localId = 1001;
    m.update({entity(1001, 5, 5)});
    int next = 5000;
    for (int reply = 0; reply < 30; ++reply) {
        std::vector<KivaVrEntity> seen;
        for (int i = 0; i < 300; ++i) seen.push_back(entity(next++, 6, 6));
        m.update(std::move(seen));
        // The newest 300 are in sight and must stay, so the table may exceed the cap by that many.
        EXPECT_LE(m.table.records.size(), kMotionRecordCap + 300);
    }
    EXPECT_NE(findRemoteMotion(m.table, 1001), nullptr);
    for (int id = next - 300; id < next; ++id) EXPECT_NE(findRemoteMotion(m.table, id), nullptr) << id;
}

}  // namespace
