// Any payload of any length: the decoder must stay inside its buffers.
#include "net/lzari.hpp"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static unsigned char payload[8192];
    static unsigned char out[8192];
    const std::size_t n = size > sizeof payload ? sizeof payload : size;
    std::memset(payload, 0, sizeof payload);
    std::memcpy(payload, data, n);
    // Any code stream decodes to symbols, so the work follows the declared
    // length. Short inputs declare at most 511 bytes (the ring still wraps
    // after 60) and run thousands a second; inputs past 2 KB keep their
    // declared length, so the output and input limits are reached too.
    if (n >= 2 && n <= 2048) payload[1] &= 0x01;
    int written = 0;
    int declared = 0;
    const bool ok = lzariDecodeFrame(out, 8192, payload, static_cast<int>(n), written, declared);
    if (ok && (written < 1 || written > 8192 || declared > 8192)) __builtin_trap();
    // A small output buffer is a limit too.
    lzariDecodeFrame(out, 64, payload, static_cast<int>(n), written, declared);
    if (written > 64) __builtin_trap();
    return 0;
}
