/*
 * Pins the wire format byte for byte and then the session that is built on it, using connected
 * socket pairs in place of a server. An outgoing line is a 12-byte header followed by keyed and
 * masked text; an incoming frame is a two-byte length, low byte first, followed by a compressed
 * payload, while raw mode hands over bytes as they came. The session tests follow ownership of the
 * socket: adopting a connection hands the descriptor to the session, so the tests set their own
 * copy to -1 straight afterwards.
 */
#include "net/framing.hpp"
#include "net/game_session.hpp"
#include "net/wire_constants.hpp"
#include "platform/tcp_socket.hpp"
#include "support/lzari_encoder.hpp"
#include "support/wire_peer.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
using tavri::test::SocketPair;

TEST(Framing, CrcArcCheckValue) {
    // The digits 1 to 9 are the customary check input for CRC routines, and 0xBB3D is the
    // published result for the ARC variant. Zero bytes give 0 and the pointer may then be null.
    const char* text = "123456789";
    EXPECT_EQ(crc16Arc(reinterpret_cast<const unsigned char*>(text), 9), 0xBB3D);
    EXPECT_EQ(crc16Arc(nullptr, 0), 0);
}

TEST(Framing, VrLineFrameByteForByte) {
    const std::uint8_t address[4] = {192, 168, 1, 5};
    // The key's bytes all differ and go out lowest first as 0x11, 0x22, 0x33, 0x44, so a swapped
    // byte order shows up in the comparison.
    const std::uint32_t key = 0x44332211;
    unsigned char frame[kWireFrameCapacity + 12];
    ASSERT_EQ(buildSetDxLine(frame, "VR\r\n", 4, key, address), 16);
    const unsigned char* text = reinterpret_cast<const unsigned char*>("VR\r\n");
    const std::uint16_t crc = crc16Arc(text, 4);
    const unsigned char m = kWireMaskByte;
    // Length 0x10 is 12 header bytes plus 4 of text. The address is split: its first two octets
    // come before the checksum and its last two after it. The checksum covers the plain text, low
    // byte first, then come the four key bytes. Each text byte is XORed with its key byte and then
    // with the mask, which also covers the header after the length.
    const unsigned char expected[16] = {
        0x10,
        0x00,  // length, never masked
        static_cast<unsigned char>(192 ^ m),
        static_cast<unsigned char>(168 ^ m),
        static_cast<unsigned char>((crc & 0xFF) ^ m),
        static_cast<unsigned char>((crc >> 8) ^ m),
        static_cast<unsigned char>(1 ^ m),
        static_cast<unsigned char>(5 ^ m),
        static_cast<unsigned char>(0x11 ^ m),
        static_cast<unsigned char>(0x22 ^ m),
        static_cast<unsigned char>(0x33 ^ m),
        static_cast<unsigned char>(0x44 ^ m),
        static_cast<unsigned char>('V' ^ 0x11 ^ m),
        static_cast<unsigned char>('R' ^ 0x22 ^ m),
        static_cast<unsigned char>('\r' ^ 0x33 ^ m),
        static_cast<unsigned char>('\n' ^ 0x44 ^ m),
    };
    EXPECT_EQ(std::vector<unsigned char>(frame, frame + 16), std::vector<unsigned char>(expected, expected + 16));
    // A fifth text byte is keyed with key byte 0 again.
    ASSERT_EQ(buildSetDxLine(frame, "VR\r\nX", 5, key, address), 17);
    EXPECT_EQ(frame[16], static_cast<unsigned char>('X' ^ 0x11 ^ m));
}

// The capacity limits the text and not the whole frame: a text of exactly kWireFrameCapacity bytes
// is accepted and gives 12 more on the wire, while one byte more gives -1. An empty text is a bare
// header with checksum 0.
TEST(Framing, EmptyTextAndOverlongText) {
    const std::uint8_t address[4] = {0, 0, 0, 0};
    unsigned char frame[kWireFrameCapacity + 12];
    ASSERT_EQ(buildSetDxLine(frame, "", 0, 7, address), 12);
    EXPECT_EQ(frame[0], 12);
    EXPECT_EQ(frame[4] ^ kWireMaskByte, 0);
    EXPECT_EQ(frame[5] ^ kWireMaskByte, 0);
    std::string big(kWireFrameCapacity + 1, 'a');
    EXPECT_EQ(buildSetDxLine(frame, big.data(), static_cast<int>(big.size()), 7, address), -1);
    big.pop_back();
    EXPECT_EQ(buildSetDxLine(frame, big.data(), static_cast<int>(big.size()), 7, address), kWireFrameCapacity + 12);
}

TEST(Framing, SentFrameCarriesTheSocketsOwnAddress) {
    SocketPair pair;
    ASSERT_EQ(sendSetDxLine(pair.client, "ST\r\n", 4, 0, 0x01020304), 16);
    unsigned char frame[16];
    ASSERT_TRUE(tcpRecvExact(pair.server, frame, 16, steadyMs() + 2000));
    EXPECT_EQ(frame[2] ^ kWireMaskByte, 127);
    EXPECT_EQ(frame[3] ^ kWireMaskByte, 0);
    EXPECT_EQ(frame[6] ^ kWireMaskByte, 0);
    EXPECT_EQ(frame[7] ^ kWireMaskByte, 1);
}

// With closeAfter the peer shuts down once the bytes are sent, so the read ends on the close;
// otherwise the connection stays open and the frame has to be refused for its content or by the
// time limit.
struct ReceiveCase {
    const char* name;
    std::string bytes;
    bool closeAfter;
};

TEST(Framing, BrokenServerFramesGiveZeroAndAZeroedBuffer) {
    const std::string good = tavri::test::compressedServerFrame("hello\r\n");
    // The explicit sizes keep the zero bytes inside the strings. Length bytes 01 20 read as
    // 0x2001, which is 8193 and one above the limit. In the last case the frame length is fine,
    // but the payload starts with 28 23, a declared plain size of 0x2328 or 9000 bytes.
    const std::vector<ReceiveCase> cases = {
        {"one length byte then close", std::string(1, '\x05'), true},
        {"cut payload", good.substr(0, good.size() - 2), true},
        {"length above 8192", std::string("\x01\x20", 2) + std::string(100, 'z'), false},
        {"empty payload", std::string("\x00\x00", 2), false},
        {"one payload byte", std::string("\x01\x00\x07", 3), false},
        {"declares more than a frame holds", tavri::test::serverFrame(std::string("\x28\x23\xff\x00\xff\x00", 6)),
         false},
    };
    for (const auto& c : cases) {
        SocketPair pair;
        tcpSendAll(pair.server, c.bytes.data(), c.bytes.size());
        if (c.closeAfter) tcpShutdown(pair.server);
        // Filled with "x" beforehand, so that counting zeros over the full capacity proves the
        // whole buffer was cleared and not just its start.
        std::vector<char> buffer(kWireFrameCapacity, 'x');
        EXPECT_EQ(recvFrame(pair.client, buffer.data(), kWireFrameCapacity, 0, true, 500), 0) << c.name;
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), '\0'), kWireFrameCapacity) << c.name;
    }
}

TEST(Framing, LengthOf8192IsReadWhole) {
    SocketPair pair;
    // 8192 payload bytes are consumed even though they do not decode; the
    // frame after them is read intact.
    std::string frames = std::string("\x00\x20", 2) + std::string(8192, '\x01');
    frames += tavri::test::compressedServerFrame("next\r\n");
    tcpSendAll(pair.server, frames.data(), frames.size());
    std::vector<char> buffer(kWireFrameCapacity);
    // The result is ignored on purpose: what counts is that all 8192 bytes (00 20 is 0x2000) leave
    // the stream, or the next read would take payload bytes for a length.
    recvFrame(pair.client, buffer.data(), kWireFrameCapacity, 0, true, 2000);
    ASSERT_EQ(recvFrame(pair.client, buffer.data(), kWireFrameCapacity, 0, true, 2000), 6);
    EXPECT_EQ(std::string(buffer.data(), 6), "next\r\n");
}

TEST(Framing, SilentPeerTimesOutAndRawModeReadsWhatCame) {
    SocketPair pair;
    std::vector<char> buffer(kWireFrameCapacity, 'x');
    const auto start = steadyMs();
    EXPECT_EQ(recvFrame(pair.client, buffer.data(), kWireFrameCapacity, 0, true, 150), 0);
    // The bound is 10 ms below the time-out to allow for clock rounding. The time-out leaves the
    // socket usable, as the raw read below goes through the same one.
    EXPECT_GE(steadyMs() - start, 140);
    tcpSendAll(pair.server, "12\r\n", 4);
    std::memset(buffer.data(), 'x', buffer.size());
    ASSERT_EQ(recvFrame(pair.client, buffer.data(), kWireFrameCapacity, 0, false, 2000), 4);
    EXPECT_EQ(std::string(buffer.data(), 5), "12\r\nx");  // raw mode does not clear
}

// Every request learns what happened from the session's status; any
// transport failure leaves the session closed.
TEST(GameSession, ExchangeStatuses) {
    // minReplyBytes is the least the caller accepts: a one-byte reply to a request for three is
    // receiveFailed, yet bytes still reports the 1 that arrived.
    struct Case {
        const char* what;
        std::string serverSends;  // before the request
        std::string line;
        int minReplyBytes;
        KivaSessionStatus status;
        int bytes;
    };
    const std::string overlong(kWireFrameCapacity + 1, 'x');
    const Case cases[] = {
        {"reply", tavri::test::compressedServerFrame("OK\r\n"), "VR\r\n", 3, KivaSessionStatus::ok, 4},
        {"reply shorter than asked", tavri::test::compressedServerFrame("x"), "VR\r\n", 3,
         KivaSessionStatus::receiveFailed, 1},
        {"silent server", "", "VR\r\n", 1, KivaSessionStatus::receiveFailed, 0},
        {"line longer than a frame", "", overlong, 1, KivaSessionStatus::sendFailed, 0},
    };
    for (const Case& c : cases) {
        SocketPair pair;
        KivaGameSession session;
        session.replyTimeoutMs = 150;
        session.adoptConnection(pair.client, 7);
        pair.client = -1;
        // The reply is sent ahead and waits in the socket buffer, so the exchange can run on this
        // one thread.
        if (!c.serverSends.empty()) tcpSendAll(pair.server, c.serverSends.data(), c.serverSends.size());
        std::vector<char> buffer(kWireFrameCapacity);
        const KivaSessionReceive got = session.exchangeLine(c.line, buffer.data(), kWireFrameCapacity, c.minReplyBytes);
        EXPECT_EQ(got.status, c.status) << c.what;
        EXPECT_EQ(got.bytes, c.bytes) << c.what;
        EXPECT_EQ(session.isOpen(), c.status == KivaSessionStatus::ok) << c.what;
    }

    // A session that was never given a connection reports closed, which callers can tell apart
    // from a send that failed.
    KivaGameSession closed;
    std::vector<char> buffer(kWireFrameCapacity);
    EXPECT_EQ(closed.sendLineLocked("VR\r\n"), KivaSessionStatus::closed);
    EXPECT_EQ(closed.exchangeLine("VR\r\n", buffer.data(), kWireFrameCapacity, 1).status, KivaSessionStatus::closed);
}

// The peer end sees an orderly close when the session lets go.
bool peerSeesClose(int server) {
    // A read of 0 bytes is the orderly end of the stream; 2000 ms is the longest wait for it.
    char c;
    return tcpRecvSome(server, &c, 1, 2000) == 0;
}

TEST(GameSession, DestroyAndMoveAssignCloseTheSocket) {
    SocketPair a, b;
    {
        KivaGameSession session;
        session.adoptConnection(a.client, 9);
        a.client = -1;
    }
    EXPECT_TRUE(peerSeesClose(a.server));

    KivaGameSession target;
    target.adoptConnection(b.client, 0);
    b.client = -1;
    SocketPair c;
    KivaGameSession source;
    source.adoptConnection(c.client, 5);
    c.client = -1;
    // Three things have to happen here: the target closes the socket it held (b), takes over the
    // other one with key 5, and leaves the source closed with key 0, so that no two sessions own
    // one descriptor.
    target = std::move(source);
    EXPECT_TRUE(peerSeesClose(b.server));
    EXPECT_FALSE(source.isOpen());
    EXPECT_EQ(source.sessionKey(), 0u);
    EXPECT_EQ(target.sessionKey(), 5u);

    KivaGameSession moved(std::move(target));
    // Looking at the moved-from session is intended: being closed after a move is part of what the
    // class promises.
    EXPECT_FALSE(target.isOpen());
    EXPECT_TRUE(moved.isOpen());
    moved.closeConnection();
    moved.closeConnection();  // harmless on a closed session
    EXPECT_TRUE(peerSeesClose(c.server));
}

}  // namespace
