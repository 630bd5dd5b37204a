/*
 * Packs client lines into keyed, masked frames and unpacks the server's compressed replies. An
 * outgoing line is checksummed, keyed and masked in one buffer and then written to the socket; a
 * reply is read as a length, then that many bytes, and decoded. Nothing here locks or closes the
 * socket, so callers must keep two threads from mixing their frames.
 */
#include "net/framing.hpp"

#include "net/lzari.hpp"

#include <cstring>

namespace {

struct CrcTable {
    std::uint16_t entries[256];
    constexpr CrcTable() : entries() {
        for (int i = 0; i < 256; ++i) {
            std::uint16_t c = static_cast<std::uint16_t>(i);
            // Eight shifts, one per bit of the index. For 0x80, seven shifts bring the set bit
            // down to bit 0 and the eighth turns it into 0xA001, which becomes that entry.
            for (int b = 0; b < 8; ++b)
                c = (c & 1) ? static_cast<std::uint16_t>((c >> 1) ^ 0xA001) : static_cast<std::uint16_t>(c >> 1);
            entries[i] = c;
        }
    }
};
constexpr CrcTable kCrcTable{};

}  // namespace

std::uint16_t crc16Arc(const unsigned char* data, std::size_t length) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < length; ++i)
        crc = static_cast<std::uint16_t>(kCrcTable.entries[(crc ^ data[i]) & 0xFF] ^ (crc >> 8));
    return crc;
}

int buildSetDxLine(unsigned char* frame, const char* text, int length, std::uint32_t sessionKey,
                   const std::uint8_t localAddress[4]) {
    // Checked before anything is written, so a refused text leaves `frame` untouched.
    if (length < 0 || length > kWireFrameCapacity) return -1;
    const int total = length + kSetDxLineHeaderSize;
    if (length > 0) std::memcpy(frame + kSetDxLineHeaderSize, text, static_cast<std::size_t>(length));
    // The checksum covers the plain text, so it has to be taken before the key is applied below.
    const std::uint16_t crc = crc16Arc(frame + kSetDxLineHeaderSize, static_cast<std::size_t>(length));
    // The size is low byte first and counts the header too: a 5-byte text gives 17, stored as 0x11
    // 0x00.
    frame[0] = static_cast<unsigned char>(total & 0xFF);
    frame[1] = static_cast<unsigned char>((total >> 8) & 0xFF);
    frame[2] = localAddress[0];
    frame[3] = localAddress[1];
    frame[4] = static_cast<unsigned char>(crc & 0xFF);
    frame[5] = static_cast<unsigned char>(crc >> 8);
    frame[6] = localAddress[2];
    frame[7] = localAddress[3];
    for (int i = 0; i < 4; ++i) frame[8 + i] = static_cast<unsigned char>((sessionKey >> (8 * i)) & 0xFF);
    // The key bytes repeat every four text bytes, so text byte 5 uses key byte 1. This must run
    // before the mask, which also changes the key bytes in the header.
    for (int i = 0; i < length; ++i) frame[kSetDxLineHeaderSize + i] ^= frame[8 + (i % 4)];
    // Starts at 2 so that the two size bytes stay readable on the wire.
    for (int i = 2; i < total; ++i) frame[i] ^= kWireMaskByte;
    return total;
}

int sendAllTcp(TcpSocket socket, const void* data, int length, int flags) {
    (void)flags;
    if (length <= 0) return 0;
    return static_cast<int>(tcpSendAll(socket, data, static_cast<std::size_t>(length)));
}

int sendSetDxLine(TcpSocket socket, const char* text, int length, int flags, std::uint32_t sessionKey) {
    unsigned char frame[kWireFrameCapacity + kSetDxLineHeaderSize];
    std::uint8_t address[4];
    tcpLocalIpv4(socket, address);
    const int total = buildSetDxLine(frame, text, length, sessionKey, address);
    if (total < 0) return -1;
    return sendAllTcp(socket, frame, total, flags);
}

int recvFrame(TcpSocket socket, char* buffer, int capacity, int flags, bool framed, int timeoutMs) {
    (void)flags;
    if (buffer == nullptr || capacity <= 0) return 0;
    if (!framed) {
        long r = tcpRecvSome(socket, buffer, static_cast<std::size_t>(capacity), timeoutMs);
        return r > 0 ? static_cast<int>(r) : 0;
    }
    std::memset(buffer, 0, static_cast<std::size_t>(capacity));
    unsigned char payload[kWireFrameCapacity];
    std::memset(payload, 0, sizeof payload);
    // One deadline spans the header and the payload, so a slow peer cannot get the full wait
    // twice.
    const std::int64_t deadline = timeoutMs < 0 ? -1 : steadyMs() + timeoutMs;
    unsigned char header[2];
    if (!tcpRecvExact(socket, header, 2, deadline)) return 0;
    // Low byte first, as in 0x2C 0x01 for 300. Unlike the size in a client frame, it leaves out
    // its own two bytes.
    const int payloadLength = header[0] | (header[1] << 8);
    if (payloadLength > kWireFrameCapacity) return 0;
    if (payloadLength > 0 && !tcpRecvExact(socket, payload, static_cast<std::size_t>(payloadLength), deadline))
        return 0;
    int written = 0;
    int declared = 0;
    if (!lzariDecodeFrame(reinterpret_cast<unsigned char*>(buffer), capacity, payload, payloadLength, written,
                          declared)) {
        // A decode that fails midway may have written part of the text, so the buffer is cleared
        // again.
        std::memset(buffer, 0, static_cast<std::size_t>(capacity));
        return 0;
    }
    return declared;
}
