/*
 * Checks how a wire reply is turned into the result of a target command, first with hand-made
 * records and then with select and clear requests against a peer. The conversion keeps the reply
 * text but judges it again: the marker counts anywhere in it, not only at the start.
 */
#include "net/target_requests.hpp"

#include "net/game_session.hpp"
#include "net/wire_reply.hpp"
#include "support/wire_peer.hpp"

#include <gtest/gtest.h>

namespace {

TEST(TargetRequests, TargetReplyClassification) {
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
    // A failure without an error text gets a default one. An accepted reply with the marker inside
    // turns into a rejection whose error stays empty, so callers have to look at rejected and not
    // only at error. Having some text does not make a failed reply accepted, as the last row
    // shows.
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

TEST(TargetRequests, TargetRequestsAgainstThePeer) {
    tavri::test::WirePeer peer;
    KivaGameSession session;
    ASSERT_EQ(tavri::test::loginToPeer(session, peer), "");

    auto invalid = sendSaTargetCommand(session, 0);
    EXPECT_EQ(invalid.error, "Invalid target id");
    // A bad id is neither accepted nor rejected, because rejected is kept for an answer from the
    // server.
    EXPECT_FALSE(invalid.ok || invalid.rejected);
    // The peer's list is empty even after the login, so it holds request lines only.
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
