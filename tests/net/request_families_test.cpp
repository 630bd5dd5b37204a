/*
 * Drives the action, view, movement, world and quit requests against a scripted peer and checks
 * two ends of each exchange: the line the peer received and the record the caller gets back. A
 * reply set with setReply is keyed by the letters that open the line and stays in force until it
 * is set again, so steps inside a test depend on their order. The fixture's session is shared by
 * the steps of one test; a step that breaks the connection therefore comes last or logs in a
 * session of its own. A default-constructed KivaGameSession plays the unconnected client.
 */
#include "net/action_requests.hpp"
#include "net/game_session.hpp"
#include "net/move_requests.hpp"
#include "net/view_requests.hpp"
#include "net/wire_reply.hpp"
#include "net/world_requests.hpp"
#include "support/wire_peer.hpp"
#include "wire_fixture.hpp"
#include "world/player_stats.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tavri::test::PeerReply;
using tavri::test::WirePeer;

class Families : public WireFixture {};

// One row of the table below. The session is a parameter of call, not a capture, because a row
// that expects a local failure runs twice: on the open session and again on a closed one.
struct LineCase {
    const char* name;
    std::function<KivaWireReply(KivaGameSession&)> call;
    std::string lineOrError;  // a line ends with CR LF; anything else is a local failure
};

TEST_F(Families, ActionLinesAndLocalFailures) {
    // Rows sit at the edges of the accepted ranges: bag slot 29 passes and 30 fails, on-man slot 8
    // passes and 9 fails. Some arguments are adjusted instead of refused: create turns -1 and 40
    // into 99, use turns -7 into 0, and a team mode of 2 goes out as 1. Some numbers join with no
    // separator, so container 3 with slot 0 reads MB30 and the GI0 prefix with 1 reads GI01. For
    // the depot, a first argument of 3 becomes 0 and tab 12 becomes 9, giving BP09.
    const std::vector<LineCase> cases = {
        {"drop", [](auto& s) { return requestDropItem(s, 105, 210, 3); }, "DR105:210:3\r\n"},
        {"drop negative", [](auto& s) { return requestDropItem(s, -1, -2, 0); }, "DR-1:-2:0\r\n"},
        {"drop slot 29", [](auto& s) { return requestDropItem(s, 1, 1, 29); }, "DR1:1:29\r\n"},
        {"drop slot 30", [](auto& s) { return requestDropItem(s, 1, 1, 30); }, "Invalid bag slot"},
        {"drop slot -1", [](auto& s) { return requestDropItem(s, 1, 1, -1); }, "Invalid bag slot"},
        {"forge", [](auto& s) { return requestForgeBegin(s, 10, 20, 0); }, "BF10:20:0\r\n"},
        {"forge bad", [](auto& s) { return requestForgeBegin(s, 10, 20, -1); }, "Invalid recipe"},
        {"create", [](auto& s) { return requestCreateItem(s, 3, -1, 40); }, "CI3:99:99\r\n"},
        {"gold", [](auto& s) { return requestDropGold(s, 4, 5, 100); }, "DG4:5:100\r\n"},
        {"gold zero", [](auto& s) { return requestDropGold(s, 4, 5, 0); }, "Invalid gold amount"},
        {"equip", [](auto& s) { return requestEquipItem(s, 7); }, "DI7\r\n"},
        {"unequip", [](auto& s) { return requestUnequipItem(s, 8); }, "DP8\r\n"},
        {"unequip 9", [](auto& s) { return requestUnequipItem(s, 9); }, "Invalid on-man slot"},
        {"move in bag", [](auto& s) { return requestMoveItemInBag(s, 3, 0, 0, 5); }, "MB30:0:5\r\n"},
        {"move in bag own", [](auto& s) { return requestMoveItemInBag(s, 0, 5, 7, 1); }, "MB05:7:1\r\n"},
        {"move container 4", [](auto& s) { return requestMoveItemInBag(s, 4, 0, 1, 1); },
         "Invalid move_item_in_bag parameters"},
        {"move count 0", [](auto& s) { return requestMoveItemInBag(s, 0, 0, 1, 0); },
         "Invalid move_item_in_bag parameters"},
        {"use", [](auto& s) { return requestUseItem(s, 29, -7); }, "UI29:0\r\n"},
        {"use 30", [](auto& s) { return requestUseItem(s, 30, 1); }, "Invalid bag slot"},
        {"use at cell", [](auto& s) { return requestUseItemAtCell(s, 3, 4, 5); }, "UM3:4:5\r\n"},
        {"steal", [](auto& s) { return requestStealItem(s, 1001, 2); }, "TI1001:2\r\n"},
        {"steal nobody", [](auto& s) { return requestStealItem(s, 0, 2); }, "Invalid steal target"},
        {"get", [](auto& s) { return requestGetItem(s, 1, 2, 200); }, "GI1:2:200\r\n"},
        {"get depot", [](auto& s) { return requestGetItem(s, 1, 2, 0, "GI0", 3); }, "GI01:2:0\r\n"},
        {"get negative", [](auto& s) { return requestGetItem(s, 1, 2, -1); }, "Invalid container slot"},
        {"select", [](auto& s) { return requestSelectTarget(s, 5); }, "SA5\r\n"},
        {"select none", [](auto& s) { return requestSelectTarget(s, 0); }, "Invalid target id"},
        {"clear", [](auto& s) { return requestClearTarget(s); }, "FT\r\n"},
        {"team on", [](auto& s) { return requestTeamCreate(s, true, 2); }, "CT1:1\r\n"},
        {"team off", [](auto& s) { return requestTeamCreate(s, false, 0); }, "CT0:0\r\n"},
        {"invite", [](auto& s) { return requestTeamInvite(s, 1002); }, "IP1002\r\n"},
        {"invite none", [](auto& s) { return requestTeamInvite(s, -3); }, "Invalid team invite target"},
        {"leave", [](auto& s) { return requestTeamLeave(s); }, "LT\r\n"},
        {"restore", [](auto& s) { return requestRestorePlayer(s); }, "RS\r\n"},
        {"depot guild", [](auto& s) { return requestDepotTab(s, 1, 4); }, "BP14\r\n"},
        {"depot clamp high", [](auto& s) { return requestDepotTab(s, 3, 12); }, "BP09\r\n"},
        {"depot clamp low", [](auto& s) { return requestDepotTab(s, 0, -3); }, "BP00\r\n"},
    };
    // Never logged in, so a call that got past its argument check would report the missing
    // connection instead of the expected text.
    KivaGameSession closed;
    for (const auto& c : cases) {
        // Counted before the call, so that a refused row can prove that nothing was sent.
        const std::size_t before = peer.lines().size();
        KivaWireReply reply = c.call(session);
        // The ending decides which kind of row this is. The length test has to come first: for a
        // text shorter than two characters size() - 2 wraps round to a huge position and substr
        // throws.
        const bool isLine = c.lineOrError.size() > 2 && c.lineOrError.substr(c.lineOrError.size() - 2) == "\r\n";
        if (isLine) {
            EXPECT_TRUE(reply.ok) << c.name << " " << reply.error;
            EXPECT_TRUE(isReplyAccepted(reply)) << c.name;
            EXPECT_EQ(lastLine(), c.lineOrError) << c.name;
        } else {
            EXPECT_EQ(reply.error, c.lineOrError) << c.name;
            EXPECT_FALSE(reply.ok);
            // Refused before sending: no reply arrived, so it is not accepted.
            EXPECT_FALSE(isReplyAccepted(reply)) << c.name;
            EXPECT_EQ(peer.lines().size(), before) << c.name;
            // A bad argument wins over a closed connection.
            EXPECT_EQ(c.call(closed).error, c.lineOrError) << c.name;
        }
    }
}

// Each view request parses its reply into its own record, and the steps run through a full reply,
// a refusal, an empty line and a missing connection.
TEST_F(Families, ViewRequests) {
    std::string bag;
    // Puts the separator before each entry except the first, giving 100:1#101:1 and so on up to
    // 129:1: thirty entries with no empty one at the end.
    for (int i = 0; i < 30; ++i) bag += (i ? "#" : "") + std::to_string(100 + i) + ":1";
    peer.setReply("VB", PeerReply::ofText(bag + "\r\n"));
    KivaBagReply own = requestViewBag(session);
    EXPECT_TRUE(own.ok);
    // Stops the test on a wrong count, because the next check indexes slot 29.
    ASSERT_EQ(own.slots.size(), 30u);
    EXPECT_EQ(own.slots[29], "129:1");
    EXPECT_EQ(lastLine(), "VB\r\n");

    peer.setReply("VP", PeerReply::ofText("-ERR1"));
    KivaBagReply other = requestViewOtherBag(session, 1002);
    EXPECT_EQ(lastLine(), "VP1002\r\n");
    EXPECT_TRUE(other.rejected);
    EXPECT_TRUE(other.slots.empty());
    EXPECT_EQ(requestViewOtherBag(session, 0).error, "Invalid player id");

    // Five # signs stand before 2:0, which puts it at equipment index 5. The text after the last #
    // is split at its colons, so 7:8:9 gives 8 as the second tattoo.
    peer.setReply("ID", PeerReply::ofText("Bob:0:G:3:1:5:9:2:1:0#####2:0####7:8:9"));
    // The id is sent as given, even when negative, whereas requestViewOtherBag refuses 0 before
    // sending.
    KivaViewedPlayerReply player = requestViewPlayer(session, -5);
    EXPECT_EQ(lastLine(), "ID-5\r\n");
    EXPECT_EQ(player.name, "Bob");
    EXPECT_EQ(player.equipment[5], "2:0");
    EXPECT_EQ(player.tattooIds[1], 8);

    // An empty line is a successful view with nothing in it, not a failure.
    peer.setReply("VM", PeerReply::ofText("\r\n"));
    KivaEquipmentReply equipment = requestViewEquipment(session);
    EXPECT_TRUE(equipment.ok);
    EXPECT_TRUE(equipment.slots.empty());

    // A refusal shows in rejected and rejectCode while error stays empty, so a caller that looks
    // at error alone would miss it.
    peer.setReply("VG", PeerReply::ofText("-ERR2"));
    KivaContainerReply ground = requestGroundItems(session, 12, 7);
    EXPECT_EQ(lastLine(), "VG12:7\r\n");
    EXPECT_TRUE(ground.rejected);
    EXPECT_EQ(ground.rejectCode, 2);
    EXPECT_TRUE(ground.error.empty());
    peer.setReply("VG", PeerReply::ofText("1#3a#b"));
    ground = requestGroundItems(session, 12, 7);
    EXPECT_EQ(ground.kind, 2);
    EXPECT_EQ(ground.tab, 3);

    // With no connection the reject code is -1, which keeps a local failure apart from a refusal
    // by the server, such as code 2 above.
    KivaGameSession closed;
    KivaContainerReply none = requestGroundItems(closed, 1, 1);
    EXPECT_EQ(none.error, "Not connected");
    EXPECT_EQ(none.rejectCode, -1);
    EXPECT_EQ(none.kind, 0);
}

TEST_F(Families, MoveStopAndTurnReplies) {
    struct Case {
        std::string reply;
        bool ok;
        std::string error;
        std::string text;
    };
    // Codes 1 to 3 have their own messages, a bare marker falls back to a general one, and other
    // text after the marker becomes the error as it stands, so "-ERR9 blocked" yields "9 blocked".
    // The reply field keeps the whole text without its line end, marker included.
    const std::vector<Case> moves = {
        {"-ERR2\r\n", false, "Cannot move there", "-ERR2"},
        {"-ERR1\r\n", false, "Too heavy to move", "-ERR1"},
        {"-ERR3\r\n", false, "Paralyzed", "-ERR3"},
        {"-ERR\r\n", false, "Move rejected", "-ERR"},
        {"-ERR9 blocked\r\n", false, "9 blocked", "-ERR9 blocked"},
        {"12:0:\r\n", true, "", "12:0:"},
        {"OK\r\n", true, "", "OK"},
        {"9:0:SYBob:-ERR1\r\n", true, "", "9:0:SYBob:-ERR1"},  // chat text, not a refusal
    };
    for (const auto& c : moves) {
        peer.setReply("D", PeerReply::ofText(c.reply));
        KivaMoveReply r = requestMoveStep(session, 3);
        EXPECT_EQ(r.ok, c.ok) << c.reply;
        EXPECT_EQ(r.error, c.error) << c.reply;
        EXPECT_EQ(r.reply, c.text) << c.reply;
        EXPECT_EQ(lastLine(), "D3\r\n");
    }
    // Values outside the ranges are refused by name. The limits differ per request, so a direction
    // and a stop phase cannot share one check: 8 is already too high for a move.
    EXPECT_EQ(requestMoveStep(session, 8).error, "Invalid move direction");
    EXPECT_EQ(requestStopPhase(session, 10).error, "Invalid stop phase");
    EXPECT_EQ(requestTurn(session, -1).error, "Invalid turn direction");

    peer.setReply("SP", PeerReply::ofText("xx-ERR1\r\n"));
    EXPECT_TRUE(requestStopPhase(session, 0).ok);
    EXPECT_EQ(lastLine(), "SP0\r\n");
    peer.setReply("TR", PeerReply::ofText("xx-ERR1\r\n"));
    EXPECT_TRUE(requestTurn(session, 7).ok);  // the marker counts only at the start
    EXPECT_EQ(lastLine(), "TR7\r\n");
    // The same marker gives different errors by what follows it: nothing yields the general text,
    // words such as "busy" become the error themselves, and the bare code 5 on a turn yields the
    // general text instead of "5".
    peer.setReply("SP", PeerReply::ofText("-ERR\r\n"));
    EXPECT_EQ(requestStopPhase(session, 1).error, "SP rejected");
    peer.setReply("SP", PeerReply::ofText("-ERRbusy\r\n"));
    EXPECT_EQ(requestStopPhase(session, 1).error, "busy");
    peer.setReply("TR", PeerReply::ofText("-ERR5\r\n"));
    EXPECT_EQ(requestTurn(session, 1).error, "Turn rejected");

    // These three look at the connection before the argument, the reverse of the action requests
    // in the first test: 99 is out of range, yet the answer is "Not connected".
    KivaGameSession closed;
    EXPECT_EQ(requestMoveStep(closed, 9).error, "Not connected");
    EXPECT_EQ(requestStopPhase(closed, 99).error, "Not connected");
    EXPECT_EQ(requestTurn(closed, 99).error, "Not connected");
}

// A lost reply and an empty line produce the same error text, so the state of the connection is
// what tells them apart.
TEST_F(Families, MoveStopAndTurnCloseTheConnectionOnTransportFailuresOnly) {
    // The lambdas reduce each request to its error text, which lets the three requests share one
    // table and one function type.
    struct Case {
        const char* code;
        std::function<std::string(KivaGameSession&)> call;
        std::string emptyText;
    };
    const std::vector<Case> cases = {
        {"D", [](auto& s) { return requestMoveStep(s, 1).error; }, "Empty move response"},
        {"SP", [](auto& s) { return requestStopPhase(s, 1).error; }, "Empty SP response"},
        {"TR", [](auto& s) { return requestTurn(s, 1).error; }, "Empty TR response"},
    };
    for (const auto& c : cases) {
        for (const PeerReply& fault : {PeerReply::of(PeerReply::Kind::Silent),
                                       PeerReply::of(PeerReply::Kind::CutFrame, "cut this frame in half")}) {
            // A new login for each fault, since the fault ends the connection it is tried on.
            KivaGameSession s;
            ASSERT_EQ(tavri::test::loginToPeer(s, peer), "");
            // Keeps the wait for the silent peer short. It is set after the login, so the login is
            // not held to it.
            s.replyTimeoutMs = 300;
            peer.setReply(c.code, fault);
            EXPECT_EQ(c.call(s), c.emptyText) << c.code;
            EXPECT_FALSE(s.isOpen()) << c.code;
            // The failed session does not reconnect by itself; a second call stops at the
            // connection check.
            EXPECT_EQ(c.call(s), "Not connected") << c.code;
            s.closeConnection();
        }
        // An empty line is a whole reply: refused, and the connection stays.
        KivaGameSession s;
        ASSERT_EQ(tavri::test::loginToPeer(s, peer), "");
        peer.setReply(c.code, PeerReply::ofText("\r\n"));
        EXPECT_EQ(c.call(s), c.emptyText) << c.code;
        EXPECT_TRUE(s.isOpen()) << c.code;
        // Asking again shows that the connection is not just marked open but still carries a
        // request and its reply.
        EXPECT_EQ(c.call(s), c.emptyText) << c.code;
        s.closeConnection();
    }
}

// These commands succeed once the line is sent and do not read a reply. The last argument is the
// length of the text, so a length of 0 counts as empty.
TEST_F(Families, SendOnlyCommands) {
    KivaWireReply r = sendAutolootCommand(session, "ON", 2);
    EXPECT_TRUE(r.ok);
    r = sendAutoActionCommand(session, "1:2", 3);
    EXPECT_TRUE(r.ok);
    // With no reply to wait for, the calls can return before the peer has read the lines, so the
    // test waits for both before it compares them.
    ASSERT_TRUE(peer.waitForLines(2));
    EXPECT_EQ(peer.lines(), (std::vector<std::string>{"ALON\r\n", "AU1:2\r\n"}));
    EXPECT_EQ(sendAutolootCommand(session, "", 0).error, "Empty autoloot suffix");
    EXPECT_EQ(sendAutoActionCommand(session, nullptr, 0).error, "Empty auto-action body");
    KivaGameSession closed;
    EXPECT_EQ(sendAutolootCommand(closed, "ON", 2).error, "Not connected");
    // The next request still reads its own reply: nothing was left unread.
    peer.setReply("FT", PeerReply::ofText("mine"));
    EXPECT_EQ(requestClearTarget(session).reply, "mine");
}

TEST_F(Families, WorldPortalStatsAndQuit) {
    // The raw reply checked below is "5:0:CHhi;snap". Its 5 equals the length of "CHhi;", the part
    // that comes back as head; what follows it comes back as tail.
    peer.setReply("VR", PeerReply::ofText(tavri::test::worldReplyText("CHhi;", "snap") + "\r\n"));
    KivaVrReply vr = requestVr(session, "VR", 2);
    EXPECT_TRUE(vr.ok);
    EXPECT_EQ(vr.head, "CHhi;");
    EXPECT_EQ(vr.tail, "snap");
    EXPECT_EQ(requestVrRaw(session, "VR", 2).reply, "5:0:CHhi;snap");
    peer.setReply("VR", PeerReply::ofText("-ERR2"));
    vr = requestVr(session, "VR", 2);
    EXPECT_TRUE(vr.rejected);
    EXPECT_TRUE(vr.tail.empty());

    // hasMap keeps "no map given" apart from a map id of 0, since mapId is 0 in both situations.
    struct PortalCase {
        std::string reply;
        bool ok, rejected;
        int code, x, y, map;
        bool hasMap;
        std::string error;
    };
    // The colon after the second number is required: "41:17:" is accepted and "41:17" is
    // malformed. A marker without a number, as in "-ERRx", is still a refusal, with code 0. Only
    // the malformed row carries an error text.
    const std::vector<PortalCase> portals = {
        {"41:17:", true, false, 0, 41, 17, 0, false, ""},
        {"41:17:5", true, false, 0, 41, 17, 5, true, ""},
        {"41:17", false, false, 0, 0, 0, 0, false, "Invalid portal response"},
        {"-ERR2", false, true, 2, 0, 0, 0, false, ""},
        {"-ERRx", false, true, 0, 0, 0, 0, false, ""},
    };
    for (const auto& c : portals) {
        peer.setReply("SM", PeerReply::ofText(c.reply));
        KivaPortalReply p = requestPortal(session, 41, 17);
        EXPECT_EQ(lastLine(), "SM41:17\r\n");
        EXPECT_EQ(p.ok, c.ok) << c.reply;
        EXPECT_EQ(p.rejected, c.rejected) << c.reply;
        EXPECT_EQ(p.rejectCode, c.code) << c.reply;
        EXPECT_EQ(p.error, c.error) << c.reply;
        // The destination is compared for accepted replies only; the zeros in the other rows are
        // fillers.
        if (c.ok) {
            EXPECT_EQ(p.destX, c.x);
            EXPECT_EQ(p.destY, c.y);
            EXPECT_EQ(p.hasMapId, c.hasMap);
            EXPECT_EQ(p.mapId, c.map);
        }
    }

    // The caller's record must survive a refused reply, so it gets a value that would show any
    // overwrite.
    KivaPlayerStats stats;
    stats.Guild = "untouched";
    peer.setReply("ST", PeerReply::ofText("-ERR"));
    EXPECT_FALSE(requestPlayerStats(session, stats));
    EXPECT_EQ(stats.Guild, "untouched");
    // Writes 87 numeric fields, which makes the guild name the 88th field of the line, index 87
    // counted from 0.
    std::string statsLine;
    for (int i = 0; i < 87; ++i) statsLine += "7:";
    peer.setReply("ST", PeerReply::ofText(statsLine + "Guild\r\n"));
    EXPECT_TRUE(requestPlayerStats(session, stats));
    EXPECT_EQ(lastLine(), "ST\r\n");
    EXPECT_EQ(stats.Guild, "Guild");

    // Status 0 covers any of these answers that lacks the marker, even an empty line, and a
    // refusal gives 1. The loop goes on with the same session, so an answered quit does not close
    // the connection by itself.
    for (const auto& [reply, status] :
         std::vector<std::pair<std::string, int>>{{"QUITED", 0}, {"OK", 0}, {"\r\n", 0}, {"-ERR1", 1}}) {
        peer.setReply("QR", PeerReply::ofText(reply));
        KivaQuitResult q = requestQuit(session);
        EXPECT_EQ(q.status, status) << reply;
        EXPECT_TRUE(q.error.empty());
    }
    // Has to follow the loop, because the peer hangs up here. Status 2 means that no answer came,
    // which differs from the empty line above.
    peer.setReply("QR", PeerReply::of(PeerReply::Kind::Close));
    KivaQuitResult failed = requestQuit(session);
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.error, "Empty response");

    KivaGameSession closed;
    EXPECT_EQ(requestPortal(closed, 1, 1).error, "Not connected");
    EXPECT_EQ(requestQuit(closed).error, "Not connected");
    EXPECT_FALSE(requestPlayerStats(closed, stats));
}

TEST_F(Families, AQuitWaitsOnlyTheQuitTimeOut) {
    // Any other request would wait ten minutes for this silent server.
    session.replyTimeoutMs = 600000;
    session.quitTimeoutMs = 50;
    peer.setReply("QR", PeerReply::of(PeerReply::Kind::Silent));
    const KivaQuitResult quit = requestQuit(session);
    EXPECT_EQ(quit.status, 2);
    EXPECT_EQ(quit.error, "Empty response");
    // The line did reach the peer, so the failure comes from the wait and not from the send.
    EXPECT_EQ(lastLine(), "QR\r\n");
    EXPECT_FALSE(session.isOpen());  // a late answer can never pair with a later request
}

}  // namespace
