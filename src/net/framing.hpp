#pragma once
// The two frame formats of the game connection: the keyed and masked
// SetDXLine frame that carries each client line, and the length-prefixed
// LZARI frame that carries each server reply.

#include "platform/tcp_socket.hpp"
#include "net/wire_constants.hpp"

#include <cstddef>
#include <cstdint>

// CRC-16/ARC (reflected polynomial 0x8005, initial 0, no final XOR).
std::uint16_t crc16Arc(const unsigned char* data, std::size_t length);

// Builds one client frame into `frame` (room for kWireFrameCapacity + 12
// bytes). Returns the frame length, or -1 when the text does not fit a frame.
int buildSetDxLine(unsigned char* frame, const char* text, int length, std::uint32_t sessionKey,
                   const std::uint8_t localAddress[4]);

// Sends until all bytes are out: -1 on a socket error, otherwise the count
// sent (short when the socket took 0 bytes).
int sendAllTcp(TcpSocket socket, const void* data, int length, int flags);

// Builds one client frame from the text and sends it. Returns the frame
// bytes sent (length + 12 when complete) or -1 on a socket error or a text
// longer than a frame holds (then nothing is sent).
int sendSetDxLine(TcpSocket socket, const char* text, int length, int flags, std::uint32_t sessionKey);

// Framed: receives one server frame and decodes it into `buffer`; returns the
// declared plain length, or 0 on any failure with `buffer` zero-filled.
// Raw: one receive of up to `capacity` bytes; the count, or 0 when the peer
// closed or on an error. Each call gives up after `timeoutMs` (negative: no
// limit).
int recvFrame(TcpSocket socket, char* buffer, int capacity, int flags, bool framed, int timeoutMs = kReplyTimeoutMs);
