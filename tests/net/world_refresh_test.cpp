/*
 * Runs scripted server replies through the world refresh and checks what they leave in the entity
 * snapshot, the motion records, the local player's record and the event sink. Replies queued with
 * script() are served in order, one to a poll, so a test queues them before the polls that take
 * them. pollAndRun() applies one reply and then ticks the motion; drawn positions slide towards
 * the new cells only in those ticks, and pollAndRun(0.f) makes none. Move replies feed the same
 * state through applyMoveReply().
 */
#include "net/world_refresh.hpp"

#include "net/move_requests.hpp"
#include "world/frame_predicates.hpp"
#include "world/map_file.hpp"
#include "world_peer_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tavri::test::monster;
using tavri::test::PeerReply;
using tavri::test::player;
using tavri::test::WorldPeerFixture;
using tavri::test::worldReplyText;

TEST_F(WorldPeerFixture, RemotePlayerWalksThreeCellsAndStopsWhileAMonsterDiesAndLeaves) {
    // The peer sends Hero as 1001, while pollAndRun() passes local id 1: the local motion record
    // is looked up under 1 at the end.
    script("", player(1001, "Hero", 86, 63) + ";" + player(1002, "Ally", 80, 60) + ";" + monster(2005, 90, 63, 40));
    script("HT2005:30;",
           player(1001, "Hero", 86, 63) + ";" + player(1002, "Ally", 81, 60, 1) + ";" + monster(2005, 90, 63, 10));
    script("DM2005;",
           player(1001, "Hero", 86, 63) + ";" + player(1002, "Ally", 82, 60, 2) + ";" + monster(2005, 90, 63, 0));
    script("", player(1001, "Hero", 86, 63) + ";" + player(1002, "Ally", 83, 60, 0));

    // A first sighting has no cell to slide from, so Ally is drawn on 80 itself.
    ASSERT_TRUE(pollAndRun(0.5f));
    ASSERT_TRUE(local.valid);
    EXPECT_EQ(local.entity.tileX, 86);
    EXPECT_EQ(snapshot.entities.size(), 2u);  // the local player is kept apart
    EXPECT_FLOAT_EQ(rec(1002)->drawX, 80.f);

    // Each poll moves the player one cell; half a step later it is drawn
    // half-way, a full step later it stands on the new cell.
    for (int cell = 81; cell <= 83; ++cell) {
        // 0.25 s makes 15 ticks (0.25 * 60 + 0.5 = 15.5, cut to 15), half of a step's 30: for cell
        // 81 the drawn x is 80.5.
        ASSERT_TRUE(pollAndRun(0.25f)) << cell;
        EXPECT_NEAR(rec(1002)->drawX, cell - 0.5f, 1e-4) << cell;
        EXPECT_TRUE(rec(1002)->slideT < 1.f);
        EXPECT_EQ(rec(1002)->facing, 2);
        // The other 15 ticks end the slide before the next poll, so the next cell's slide starts
        // from a whole cell.
        for (int i = 0; i < 15; ++i) tickRemoteMotion(motion, 1.f / 60.f, kMotionStepSeconds);
        EXPECT_FLOAT_EQ(rec(1002)->drawX, static_cast<float>(cell)) << cell;
        EXPECT_FLOAT_EQ(rec(1002)->slideT, 1.f);
    }
    EXPECT_EQ(rec(1002)->tileX, 83);
    EXPECT_EQ(rec(1002)->displayStep, 0);  // stopped
    EXPECT_TRUE(rec(1002)->present);

    // The monster's hp fell to 0 and it is gone from the last snapshot.
    ASSERT_EQ(snapshot.previousEntities.size(), 2u);
    EXPECT_EQ(findEntityById(snapshot.previousEntities, 2005)->hp, 0);
    EXPECT_EQ(findEntityById(snapshot.entities, 2005), nullptr);
    ASSERT_NE(rec(2005), nullptr);
    EXPECT_FALSE(rec(2005)->present);
    EXPECT_TRUE(rec(1)->present);  // the local player's own record

    // The sink runs once for each applied reply, even when the head is empty.
    EXPECT_EQ(events, (std::vector<std::string>{"", "HT2005:30;", "DM2005;", ""}));
}

TEST_F(WorldPeerFixture, WhileConnectedOnlyPresentMotionRecordsBlockWalkTargets) {
    script("", player(1002, "Ally", 80, 60) + ";" + monster(2005, 81, 60, 40));
    script("", player(1002, "Ally", 80, 60));
    ASSERT_TRUE(pollAndRun(0.f));
    KivaMap map;
    map.width = map.height = 100;
    // All layers are zero, so only an entity can make a target not free.
    for (auto& layer : map.layers) layer.assign(100 * 100, 0);
    KivaLocalWalkState walk;
    KivaWalkTargetContext ctx;
    ctx.map = &map;
    ctx.walk = &walk;
    ctx.snapshot = &snapshot;
    ctx.connected = session.isOpen();
    ctx.motion = &motion;
    EXPECT_FALSE(isWalkTargetFree(ctx, 80, 60));
    EXPECT_FALSE(isWalkTargetFree(ctx, 81, 60));

    // The monster left: its record is absent, though a stale list still
    // places it there.
    ASSERT_TRUE(pollAndRun(0.f));
    // Now the two sources disenagree: the list has the monster on 81, its motion record says it is
    // absent.
    snapshot.entities = snapshot.previousEntities;
    EXPECT_TRUE(isWalkTargetFree(ctx, 81, 60));
    // A player with no motion record at all does not block either.
    snapshot.entities.push_back(snapshot.entities.front());
    // The copy keeps tileY 60, so a new id and x are enough to place it on 70, 60; no reply named
    // 1500, hence no record.
    snapshot.entities.back().id = 1500;
    snapshot.entities.back().tileX = 70;
    EXPECT_TRUE(isWalkTargetFree(ctx, 70, 60));
    ctx.connected = false;  // offline the snapshot decides
    EXPECT_FALSE(isWalkTargetFree(ctx, 70, 60));
}

TEST_F(WorldPeerFixture, MoveRepliesCarryTheWorldToo) {
    script("", player(1001, "Hero", 86, 63) + ";" + player(1002, "Ally", 80, 60));
    ASSERT_TRUE(pollAndRun(0.f));
    // The fixture's handler declines lines other than VR, so this set reply answers the D request.
    peer.setReply(
        "D", PeerReply::ofText(
                 worldReplyText("", player(1001, "Hero", 87, 63) + ";" + player(1002, "Ally", 81, 61, 1)) + "\r\n"));
    const KivaMoveReply move = requestMoveStep(session, 2);
    ASSERT_TRUE(move.ok) << move.error;
    ASSERT_TRUE(applyMoveReply(move.reply, snapshot, &motion, 1, "Hero", 87, 63, &local, &sink));
    // The last line sent is still the move: the new world came with its reply, without a poll.
    EXPECT_EQ(peer.lines().back(), "D2\r\n");
    EXPECT_EQ(local.entity.tileX, 87);
    EXPECT_EQ(rec(1)->tileX, 87);
    EXPECT_EQ(rec(1002)->tileY, 61);
    EXPECT_EQ(rec(1002)->facing, 2);  // from the record; a diagonal slide takes its own facing on ticks
    // Going from 80, 60 to 81, 61 is diagonal, and one tick is enough to turn the facing from 2 to
    // 3.
    tickRemoteMotion(motion, 0.05f, kMotionStepSeconds);
    EXPECT_EQ(rec(1002)->facing, 3);

    // A refused move carries no world.
    peer.setReply("D", PeerReply::ofText("-ERR2\r\n"));
    const KivaMoveReply refused = requestMoveStep(session, 2);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(applyMoveReply(refused.reply, snapshot, &motion, 1, "Hero", 87, 63, &local, &sink));
    EXPECT_EQ(local.entity.tileX, 87);
}

TEST_F(WorldPeerFixture, EmptySnapshotStillRunsMotionAndEvents) {
    script("", player(1002, "Ally", 80, 60));
    script("", player(1002, "Ally", 81, 60, 1));
    // An empty tail does not empty the world: the entity list stays and is not shifted into the
    // previous one, which would then show 81 instead of 80.
    script("CH hello;", "");
    ASSERT_TRUE(pollAndRun(0.f));
    ASSERT_TRUE(pollAndRun(0.5f));
    ASSERT_TRUE(pollAndRun(0.f));
    EXPECT_EQ(events.back(), "CH hello;");
    ASSERT_EQ(snapshot.entities.size(), 1u);
    EXPECT_EQ(snapshot.previousEntities.at(0).tileX, 80);  // from the update before
    EXPECT_FLOAT_EQ(rec(1002)->drawX, 81.f);
    EXPECT_FLOAT_EQ(rec(1002)->slideT, 1.f);
}

TEST_F(WorldPeerFixture, RefusedOrBrokenRepliesChangeNothing) {
    script("", player(1002, "Ally", 80, 60));
    ASSERT_TRUE(pollAndRun(0.f));
    // The scripted queue is empty by now, so the handler declines the VR and this refusal is
    // served.
    peer.setReply("VR", PeerReply::ofText("-ERR2\r\n"));
    EXPECT_FALSE(pollAndRun(0.f));
    EXPECT_FALSE(applyMoveReply("no colon here", snapshot, &motion, 1, "Hero", 86, 63, &local, &sink));
    EXPECT_FALSE(applyMoveReply("", snapshot, &motion, 1, "Hero", 86, 63, &local, &sink));
    ASSERT_EQ(snapshot.entities.size(), 1u);
    // Only the first poll reached the sink; the three failed replies added no event.
    EXPECT_EQ(events.size(), 1u);
}

TEST(WorldUpdate, WithoutMotionAndEventsOnlyParses) {
    KivaWorldSnapshot s;
    KivaVrLocalRecord local;
    // Local id 0 and cell 0, 0 do not fit Hero's 1001 at 5, 5, so the name decides, and "hero"
    // matches whatever the case. The null sink drops the XX head without failing the update.
    ASSERT_TRUE(applyMoveReply(worldReplyText("XX;", "P001:Hero:1001:5:5:1:1;P001:B:1002:6:6:1:1"), s, nullptr, 0,
                               "hero", 0, 0, &local, nullptr));
    EXPECT_TRUE(local.valid);  // by name
    ASSERT_EQ(s.entities.size(), 1u);
    EXPECT_EQ(s.entities[0].name, "B");
}

}  // namespace
