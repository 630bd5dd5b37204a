/*
 * Converts between UTF-8 bytes and code points and finds cuts that do not split a character.
 * Decoding and the two cut helpers share the same byte tests: the lead byte gives the length, and
 * the top two bits mark a continuation byte. Bad input is skipped, not reported, so decoded text
 * can be shorter than expected.
 */
#include "platform/utf8.hpp"

namespace {

// 0 marks a byte that cannot start a sequence. 0xC0 and 0xC1 are among them because they could
// only begin overlong two-byte forms, which is why the decoder checks overlong forms for lengths 3
// and 4 alone.
int sequenceLength(unsigned char lead) {
    if (lead <= 0x7F) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::u32string decodeUtf8(std::string_view bytes) {
    std::u32string out;
    // Each character uses at least one byte, so this is enough for the longest result.
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* e = p + bytes.size();
    while (p < e) {
        int len = sequenceLength(*p);
        // The length test must come before the continuation bytes are read, or a cut sequence at
        // the end would be read past the text.
        if (len == 0 || e - p < len) {
            ++p;
            continue;
        }
        bool ok = true;
        for (int i = 1; i < len; ++i)
            if (!isContinuation(p[i])) ok = false;
        if (!ok) {
            ++p;
            continue;
        }
        char32_t cp = 0;
        switch (len) {
            case 1:
                cp = p[0];
                break;
            case 2:
                cp = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
                break;
            case 3:
                // For E2 82 AC this gives 0x2000 | 0x80 | 0x2C, which is U+20AC.
                cp = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
                break;
            default:
                cp = ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
                break;
        }
        // Overlong forms and surrogates are not characters.
        bool overlong = (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF));
        bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        if (overlong || surrogate) {
            ++p;
            continue;
        }
        out += cp;
        p += len;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF) return;
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t utf8SafePrefixLength(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    // The text is longer than `maxBytes` here, so `text[cut]` is the first byte left out and is
    // valid to read. In "a" followed by E2 82 AC with a limit of 3, the cut moves from 3 to 1.
    std::size_t cut = maxBytes;
    // Step back over continuation bytes to the lead byte of the cut character.
    while (cut > 0 && isContinuation(static_cast<unsigned char>(text[cut]))) --cut;
    return cut;
}

bool utf8EndsInsideLetter(std::string_view text) {
    for (std::size_t back = 1; back <= 4 && back <= text.size(); ++back) {
        const auto c = static_cast<unsigned char>(text[text.size() - back]);
        if (isContinuation(c)) continue;
        // `back` counts the bytes from the lead to the end: E2 82 gives 3 > 2, so the letter is
        // unfinished. Invalid leads have length 0 and never count as cut.
        return sequenceLength(c) > static_cast<int>(back);
    }
    return false;
}
