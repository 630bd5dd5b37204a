#pragma once
// Stepping through UTF-8 by lead bytes, for text the client cuts or counts
// without decoding it.

#include <cstddef>

// Bytes a sequence announces by its lead byte alone: 1 for ASCII and stray
// continuation bytes, else 2 to 4; the caller keeps the step inside the text.
inline std::size_t utf8LeadLength(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}
