#pragma once
// An LZARI encoder for the test peers, written from the published algorithm
// (the client itself never compresses). It mirrors the decoder's window
// rules exactly, so any plain text round-trips.

#include <string>
#include <string_view>

namespace tavri::test {

// The payload of one server frame: 16-bit little-endian plain length, then
// the code stream. `plain` must be at most 65535 bytes.
std::string lzariEncodePayload(std::string_view plain);

// 2-byte payload length followed by the payload.
std::string serverFrame(std::string_view payload);

// A whole server frame carrying `plain`, compressed.
std::string compressedServerFrame(std::string_view plain);

}  // namespace tavri::test
