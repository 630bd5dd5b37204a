#include "world/targeting.hpp"

#include "net/game_session.hpp"
#include "net/wire_reply.hpp"
#include "support/wire_peer.hpp"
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
    const Case cases[] = {{5, 1005, true},     {1005, 5, true},      {5, 2005, false},     {0, 0, false},
                          {-3, -3, false},     {2005, 2005, true},   {1000, 0, false},     {1999, 999, true},
                          {INT_MAX, INT_MAX, true}, {INT_MIN, INT_MIN, false}, {INT_MAX, INT_MAX - 1000, false}};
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

TEST(Targeting, TargetReplyClassification) {
    auto wire = [](bool ok, bool rejected, const char* error, const char* reply) {
        KivaWireReply r;
        r.ok = ok;
        r.rejected = rejected;
        r.error = error;
        r.reply = reply;
        return r;
    };
    struct Case {
        const char* what;
        KivaWireReply in;
        bool ok, rejected;
        const char* error;
    };
    const Case cases[] = {
        {"transport failure", wire(false, false, "Send failed", ""), false, false, "Send failed"},
        {"no text at all", wire(false, false, "", ""), false, false, "Target command failed"},
        {"marked rejected", wire(false, true, "Action rejected", "-ERR"), false, true, "Action rejected"},
        {"-ERR inside accepted text", wire(true, false, "", "xx-ERR2"), false, true, ""},
        {"Ok", wire(true, false, "", "Ok"), true, false, ""},
        {"accepted empty", wire(true, false, "", ""), true, false, ""},
        {"one letter, not accepted", wire(false, false, "Empty response", "x"), false, false, "Empty response"},
    };
    for (const auto& c : cases) {
        auto r = makeTargetCommandResult(c.in);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        EXPECT_EQ(r.rejected, c.rejected) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(r.reply, c.in.reply) << c.what;
    }
}

TEST(Targeting, TargetRequestsAgainstThePeer) {
    tavri::test::WirePeer peer;
    KivaGameSession session;
    ASSERT_EQ(tavri::test::loginToPeer(session, peer), "");

    auto invalid = sendSaTargetCommand(session, 0);
    EXPECT_EQ(invalid.error, "Invalid target id");
    EXPECT_FALSE(invalid.ok || invalid.rejected);
    EXPECT_TRUE(peer.lines().empty());

    peer.setReply("SA", tavri::test::PeerReply::ofText("Ok\r\n"));
    auto selected = sendSaTargetCommand(session, 2005);
    EXPECT_TRUE(selected.ok);
    EXPECT_EQ(peer.lines().back(), "SA2005\r\n");

    peer.setReply("FT", tavri::test::PeerReply::ofText("-ERR\r\n"));
    auto cleared = sendFtTargetCommand(session);
    EXPECT_TRUE(cleared.rejected);
    EXPECT_FALSE(cleared.ok);

    session.closeConnection();
    auto offline = sendFtTargetCommand(session);
    EXPECT_EQ(offline.error, "Not connected");
}

}  // namespace
