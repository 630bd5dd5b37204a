/*
 * Checks how the local player's walk record is put back on the server's tile, filled from the
 * stats record, and kept in step with the stance lines sent to the server. The plain tests start
 * from a half-finished walk or a default record, with no session, so the record itself is all
 * there is to compare. The stance tests log a session in to a scripted peer first, then read the
 * lines the peer received to see what was sent and how often.
 */
#include "world/local_walk_state.hpp"

#include "net/game_session.hpp"
#include "net/local_walk_requests.hpp"
#include "support/wire_peer.hpp"
#include "world/player_stats.hpp"
#include "world/world_snapshot.hpp"

#include <gtest/gtest.h>

namespace {

using tavri::test::PeerReply;
using tavri::test::WirePeer;

// Server tile, current tile and walk origin have x of 10, 12 and 13, and the goal is (20, 25), so
// a test can tell which tile a reset copied.
KivaLocalWalkState walkingAway() {
    KivaLocalWalkState w;
    w.serverTileX = 10;
    w.serverTileY = 11;
    w.tileX = 12;
    w.tileY = 11;
    w.walkFromX = 13;
    w.walkFromY = 11;
    w.walkToX = 20;
    w.walkToY = 25;
    w.moving = true;
    w.slide = 0.3f;
    w.drawX = 12.7f;
    return w;
}

TEST(LocalWalkState, StartsWhereTheOfflineGameBegins) {
    KivaLocalWalkState w;
    EXPECT_EQ(w.mapId, 50);
    EXPECT_EQ(w.tileX, 86);
    EXPECT_EQ(w.tileY, 63);
    EXPECT_EQ(w.stopPhase, -1);
    EXPECT_EQ(w.facing, 2);
}

TEST(LocalWalkState, PuttingThePlayerBack) {
    auto w = walkingAway();
    cancelLocalWalk(w, nullptr);
    EXPECT_EQ(w.tileX, 10);
    EXPECT_EQ(w.walkFromX, 10);
    EXPECT_EQ(w.walkToX, 20);  // the goal stays
    EXPECT_FALSE(w.moving);
    EXPECT_FLOAT_EQ(w.slide, 0.f);
    // The drawn position is the tile's centre: 10 + 0.5 and 11 + 0.5.
    EXPECT_FLOAT_EQ(w.drawX, 10.5f);
    EXPECT_FLOAT_EQ(w.drawY, 11.5f);

    w = walkingAway();
    // Unlike cancelLocalWalk, this reset also overwrites the goal, so (20, 25) becomes (10, 11).
    resetLocalPlayerToServerTile(w, nullptr);
    EXPECT_EQ(w.walkToX, 10);
    EXPECT_EQ(w.walkToY, 11);
    EXPECT_FLOAT_EQ(w.drawX, 10.5f);

    w = walkingAway();
    setLocalTileToServerTile(w);
    EXPECT_EQ(w.tileX, 10);
    EXPECT_EQ(w.walkToX, 10);
    EXPECT_TRUE(w.moving);  // only the tiles change

    w = walkingAway();
    int resets = 0;
    placeLocalPlayerAt(
        w,
        [&](int x, int y, int vx, int vy) {
            ++resets;
            EXPECT_EQ(x, 40);
            EXPECT_EQ(y, 41);
            EXPECT_EQ(vx, 1);  // half-sizes are at least 1
            EXPECT_EQ(vy, 12);
        },
        40, 41, 0, 12);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(w.serverTileX, 40);
    EXPECT_EQ(w.walkFromY, 41);
    EXPECT_FLOAT_EQ(w.drawY, 41.5f);

    KivaVrLocalRecord local;
    // While the record is not marked valid its tile is ignored, so the 40 from the placement above
    // stays.
    acceptMoveResultTile(w, local, nullptr);
    EXPECT_EQ(w.serverTileX, 40);
    local.valid = true;
    local.entity.tileX = 44;
    local.entity.tileY = 45;
    acceptMoveResultTile(w, local, nullptr);
    EXPECT_EQ(w.serverTileX, 44);
    EXPECT_EQ(w.serverTileY, 45);
    setServerConfirmedTile(w, 1, 2);
    EXPECT_EQ(w.serverTileY, 2);
}

TEST(LocalWalkState, StatsReachTheDrawnPlayerClamped) {
    KivaPlayerStats s;
    s.values[kStatHp] = -5;
    s.values[kStatMaxHp] = 0;
    // Beyond 32 bits, so it must saturate; plain truncation would give 705032704. The maximum of 3
    // does not limit it, as each value is clamped by itself.
    s.values[kStatMana] = 5000000000LL;
    s.values[kStatMaxMana] = 3;
    s.values[kStatGold] = -1;
    s.values[kStatLevel] = 0;
    // Directions are clamped to 0..7, not wrapped: 9 gives 7, not 1, and -2 gives 0.
    s.values[kStatDirection] = 9;
    s.values[kStatRace] = 16;  // a monster figure: players never take one
    KivaLocalWalkState w;
    ASSERT_EQ(w.figure, 1);
    copyPlayerStatsToLocalView(w, s);
    EXPECT_EQ(w.figure, 0);
    EXPECT_EQ(w.hp, 0);
    EXPECT_EQ(w.maxHp, 1);
    EXPECT_EQ(w.mana, INT32_MAX);
    EXPECT_EQ(w.maxMana, 3);
    EXPECT_EQ(w.gold, 0);
    EXPECT_EQ(w.level, 1);
    EXPECT_EQ(w.facing, 7);
    s.values[kStatDirection] = -2;
    copyPlayerStatsToLocalView(w, s);
    EXPECT_EQ(w.facing, 0);
}

struct StancePeer : ::testing::Test {
    WirePeer peer;
    KivaGameSession session;
    void SetUp() override { ASSERT_EQ(tavri::test::loginToPeer(session, peer), ""); }
    std::size_t stanceLines() {
        std::size_t n = 0;
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        for (const auto& l : peer.lines()) n += l.rfind("SP", 0) == 0;
        return n;
    }
};

TEST_F(StancePeer, StopPhaseIsSentOnlyOnAChangeAndKeptOnlyOnSuccess) {
    KivaLocalWalkState w;
    w.stopPhase = 3;
    // The phase is already 3, so the call succeeds without sending a line.
    EXPECT_TRUE(setStopPhase(session, w, 3));
    EXPECT_EQ(stanceLines(), 0u);
    EXPECT_TRUE(setStopPhase(session, w, 1));
    EXPECT_EQ(w.stopPhase, 1);
    EXPECT_EQ(peer.lines().back(), "SP1\r\n");

    peer.setReply("SP", PeerReply::ofText("-ERR\r\n"));
    EXPECT_FALSE(setStopPhase(session, w, 2));
    EXPECT_EQ(w.stopPhase, 1);

    // A refused stance still puts the player back.
    auto moved = walkingAway();
    moved.stopPhase = 2;
    // The -ERR reply set above is still in force here.
    cancelLocalWalk(moved, &session);
    EXPECT_EQ(moved.tileX, 10);
    EXPECT_EQ(moved.stopPhase, 2);
}

TEST_F(StancePeer, StandingUpSendsStanceZeroOnce) {
    KivaLocalWalkState w;
    w.sitting = true;
    w.stopPhase = 3;
    standUpIfSitting(w, &session);
    EXPECT_FALSE(w.sitting);
    EXPECT_EQ(w.stopPhase, 0);
    // The player already stands, so the second call sends nothing and the count below stays at 1.
    standUpIfSitting(w, &session);
    EXPECT_EQ(stanceLines(), 1u);
    EXPECT_EQ(peer.lines().back(), "SP0\r\n");
}

}  // namespace
