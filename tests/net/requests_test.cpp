/*
 * Checks how a command value and its argument become one line, how the server's text is sorted
 * into accepted or rejected, and what is left when no usable reply arrives. A rejection is an
 * ordinary answer and leaves the session open. A transport failure closes the session, and later
 * requests on it report "Not connected" instead of reconnecting. Tests that break a connection
 * therefore use a fresh session for each fault or end soon after it.
 */
#include "net/action_requests.hpp"
#include "net/client_command.hpp"
#include "net/game_session.hpp"
#include "net/move_requests.hpp"
#include "net/view_requests.hpp"
#include "net/world_requests.hpp"
#include "support/wire_peer.hpp"
#include "wire_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tavri::test::PeerReply;
using tavri::test::WirePeer;

class Requests : public WireFixture {};

TEST_F(Requests, EveryTableCommandSendsItsCodeAndArgument) {
    // The position in this array is the numeric value of the command, so the order is part of the
    // check. The null entry holds the place of value 61, which has no code; removing it would
    // shift NP and AL.
    const char* codes[64] = {
        "PC", "AC", "RF", "ST", "VW", "ID", "VB", "VG", "GI", "DR", "DG", "RS", "DP", "DI",    "VM", "FP",
        "UI", "SI", "PR", "VA", "BI", "AM", "MB", "CI", "SM", "VP", "CL", "UP", "GP", "GS",    "GH", "TI",
        "SA", "FT", "GT", "KS", "VR", "SS", "SD", "QR", "UM", "BF", "BP", "UL", "AG", "BN",    "UB", "ES",
        "AF", "DF", "FL", "GC", "AS", "RT", "VS", "BT", "CT", "IP", "LT", "CG", "BS", nullptr, "NP", "AL",
    };
    // Counts the lines really sent. It can't be derived from value, because the gap and the three
    // skipped commands send nothing here.
    std::size_t sent = 0;
    for (int value = 0; value < 64; ++value) {
        const auto command = static_cast<KivaClientCommand>(value);
        if (codes[value] == nullptr) {
            EXPECT_TRUE(clientCommandCode(command).empty());
            continue;
        }
        ASSERT_EQ(clientCommandCode(command), codes[value]) << value;
        // VB and VM drop their argument and VR handles its own differently, so the check for code
        // plus "2:5" does not fit them. They are covered in SpecialCommandLines.
        if (command == KivaClientCommand::VR || command == KivaClientCommand::VB || command == KivaClientCommand::VM)
            continue;  // own lines
        KivaWireReply reply;
        sendClientCommand(reply, session, command, "2:5", 3);
        EXPECT_TRUE(reply.ok) << codes[value] << " " << reply.error;
        ASSERT_TRUE(peer.waitForLines(++sent)) << value;  // AL has no reply to wait for
        EXPECT_EQ(lastLine(), std::string(codes[value]) + "2:5\r\n") << value;
    }
    // The peer never answers AL: the request must not have waited for it,
    // and the next one still reads its own reply.
    EXPECT_TRUE(session.isOpen());
    peer.setReply("FT", PeerReply::ofText("after"));
    KivaWireReply next;
    sendClientCommand(next, session, KivaClientCommand::FT, "", 0);
    EXPECT_EQ(next.reply, "after");
}

TEST_F(Requests, SpecialCommandLines) {
    struct Case {
        KivaClientCommand command;
        std::string arg;
        std::string line;
    };
    // VR sends the same line for an empty argument and for "VR", so the code is not doubled into
    // VRVR.
    const std::vector<Case> cases = {
        {KivaClientCommand::AM, "2", "AM2\r\n"},
        {KivaClientCommand::VB, "ignored", "VB\r\n"},
        {KivaClientCommand::VM, "ignored", "VM\r\n"},
        {KivaClientCommand::VR, "", "VR\r\n"},
        {KivaClientCommand::VR, "VR", "VR\r\n"},
        {KivaClientCommand::PC, "Bob:hi\r\nDR1:1:1", "PCBob:hiDR1:1:1\r\n"},  // no line break smuggled in
    };
    for (const auto& c : cases) {
        KivaWireReply reply;
        // The session comes first and the reply second here, the other way round from
        // sendClientCommand.
        sendSessionCommand(session, reply, c.command, c.arg.data(), c.arg.size());
        EXPECT_EQ(lastLine(), c.line);
    }
    const std::size_t before = peer.lines().size();
    // Value 61 is the gap inside the table, 64 is the first value past its end, and 65535 lies
    // well beyond it.
    for (int value : {61, 64, 65535}) {
        KivaWireReply reply;
        sendClientCommand(reply, session, static_cast<KivaClientCommand>(value), "x", 1);
        EXPECT_EQ(reply.error, "Unknown client command");
        EXPECT_FALSE(reply.ok);
    }
    EXPECT_EQ(peer.lines().size(), before);
}

TEST_F(Requests, ReplyRecordAndRejections) {
    struct Case {
        std::string serverText;
        bool ok;
        bool rejected;
        std::string error;
        std::string reply;
    };
    // The line end is cut from reply but spaces are kept, so a marker followed by two spaces keeps
    // them in reply while the error counts as having no text. The error is converted to UTF-8,
    // whereas reply holds the server's bytes unchanged. The text with a zero byte needs an
    // explicit length, or it would end after the first letter.
    const std::vector<Case> cases = {
        {"OK\r\n", true, false, "", "OK"},
        {"\r\n", true, false, "", ""},
        {"-ERR1\r\n", false, true, "Action rejected (heavy)", "-ERR1"},
        {"-ERR2", false, true, "Action rejected (blocked)", "-ERR2"},
        {"-ERR3", false, true, "Action rejected (paralyzed)", "-ERR3"},
        {"-ERR", false, true, "Action rejected", "-ERR"},
        {"-ERR  \r\n", false, true, "Action rejected", "-ERR  "},
        {"-ERRNo such item\r\n", false, true, "No such item", "-ERRNo such item"},
        {"-ERR\xCD\xE5\xF2\r\n", false, true, "Нет", "-ERR\xCD\xE5\xF2"},  // Windows-1251
        // The marker counts only where the server puts its status.
        {"12:0:CHBob:-ERR2 lol;", true, false, "", "12:0:CHBob:-ERR2 lol;"},
        {std::string("a\0b", 3), true, false, "", std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        peer.setReply("DR", PeerReply::ofText(c.serverText));
        KivaWireReply reply = requestDropItem(session, 1, 2, 3);
        EXPECT_EQ(reply.ok, c.ok) << c.serverText;
        EXPECT_EQ(reply.rejected, c.rejected) << c.serverText;
        EXPECT_EQ(reply.error, c.error) << c.serverText;
        EXPECT_EQ(reply.reply, c.reply) << c.serverText;
        // Counts the text as received, line end included: "OK\r\n" gives 4 although reply holds
        // two characters.
        EXPECT_EQ(reply.bytes, static_cast<int>(c.serverText.size()));
        EXPECT_EQ(isReplyAccepted(reply), !c.rejected);
        EXPECT_TRUE(session.isOpen());
    }
    // The hex dump also shows bytes that do not print, as two upper-case digits each with a space
    // between.
    peer.setReply("DR", PeerReply::ofText(std::string("\n\x1f~", 3)));
    EXPECT_EQ(requestDropItem(session, 1, 2, 3).hex, "0A 1F 7E");
}

TEST_F(Requests, TransportFailuresCloseTheConnection) {
    // Five ways of getting no usable text, with one shared outcome: the error does not tell a
    // caller which of them happened.
    const std::vector<std::pair<const char*, PeerReply>> faults = {
        {"stall", PeerReply::of(PeerReply::Kind::Silent)},
        {"close", PeerReply::of(PeerReply::Kind::Close)},
        {"cut frame", PeerReply::of(PeerReply::Kind::CutFrame, "a long enough reply to cut in half")},
        {"over-long length", PeerReply::of(PeerReply::Kind::OverLong)},
        {"undecodable", PeerReply::of(PeerReply::Kind::Garbage, std::string("\x28\x23\x01\x02", 4))},
    };
    for (const auto& [name, fault] : faults) {
        KivaGameSession s;
        ASSERT_EQ(tavri::test::loginToPeer(s, peer), "") << name;
        s.replyTimeoutMs = 300;
        peer.setReply("ST", fault);
        KivaWireReply reply;
        sendClientCommand(reply, s, KivaClientCommand::ST, "", 0);
        EXPECT_EQ(reply.error, "Empty response") << name;
        EXPECT_FALSE(reply.ok);
        EXPECT_FALSE(s.isOpen()) << name;
        EXPECT_EQ(s.sessionKey(), 0u);
        // Uses the same record again, so the call has to replace the error left by the first one.
        sendClientCommand(reply, s, KivaClientCommand::ST, "", 0);
        EXPECT_EQ(reply.error, "Not connected") << name;
        peer.dropConnection();
    }
}

TEST_F(Requests, LateReplyNeverPairsWithTheNextRequest) {
    peer.setReply("ST", PeerReply::ofText("STATS\r\n", 600));  // longer than the time-out
    peer.setReply("FT", PeerReply::ofText("CLEARED\r\n"));
    KivaWireReply reply;
    sendClientCommand(reply, session, KivaClientCommand::ST, "", 0);
    EXPECT_EQ(reply.error, "Empty response");
    // Had the connection stayed open, the delayed STATS would be the first text to arrive and this
    // request would take it for its own. Closing on a time-out is what keeps requests and replies
    // paired.
    KivaWireReply next = requestClearTarget(session);
    EXPECT_EQ(next.error, "Not connected");
    EXPECT_NE(next.reply, "STATS");
}

TEST_F(Requests, SendFailureOnADeadSocket) {
    peer.dropConnection();
    ASSERT_TRUE(peer.waitForLines(0));
    // The first send may still be taken by the kernel; within two requests the
    // dead peer shows as a transport failure and the session closes.
    KivaWireReply reply = requestClearTarget(session);
    // Asks again only while the session is open. On a closed one the second call would replace the
    // transport error with "Not connected", and the check below would fail.
    if (session.isOpen()) reply = requestClearTarget(session);
    EXPECT_TRUE(reply.error == "Send failed" || reply.error == "Empty response") << reply.error;
    EXPECT_FALSE(session.isOpen());
}

}  // namespace
