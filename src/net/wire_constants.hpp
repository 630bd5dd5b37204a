#pragma once
// Values of the game protocol that client and server must agree on. The test
// peer includes this header too, so both ends always use the same bytes.

#include <cstdint>

// Every byte of a client frame from offset 2 on is combined with this mask.
// It is a protocol constant, not a secret.
inline constexpr std::uint8_t kWireMaskByte = 0xA7;

// Frame limits: text bytes per client frame, payload and plain bytes per
// server frame.
inline constexpr int kWireFrameCapacity = 8192;
inline constexpr int kSetDxLineHeaderSize = 12;

// How long one request waits for its reply (and a login for each of its
// steps). A server that stays silent longer has its connection closed, so a
// late reply can never be read as the answer to the next request.
inline constexpr int kReplyTimeoutMs = 20000;

// The quit request waits on the interface thread while the player closes the
// window or leaves the game, so its wait is far shorter.
inline constexpr int kQuitReplyTimeoutMs = 3000;

// The byte the client sends after the server's version line.
inline constexpr std::uint8_t kClientVersionByte = 2;
