#pragma once
// LZARI decoder for the payload of one server frame: LZSS sliding-window
// matches with adaptive arithmetic coding. Each frame is decoded on its own
// with a fresh model and window; all working state lives on the caller's
// stack.

#include <cstddef>

// Payload: 16-bit little-endian declared plain length, then the code stream.
// `payload` must be readable up to 8192 bytes (bytes past `payloadLength`
// zero), as the frame receiver guarantees. Returns false when the payload is
// shorter than 2 bytes, the capacity is not positive, the declared length is
// 0, or the decoder would have read or written past its 8192-byte limits.
bool lzariDecodeFrame(unsigned char* out, int outCapacity, const unsigned char* payload, int payloadLength,
                      int& outWritten, int& outDeclared);
