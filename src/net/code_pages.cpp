/*
 * Converts text between Windows-1251 and UTF-8, one character at a time through its Unicode code
 * point. Both directions share one byte-to-code-point mapping: decoding applies it directly, and
 * encoding searches it for the byte that gives the wanted code point. What can't be encoded
 * becomes a question mark, so bad input never stops a conversion.
 */
#include "net/code_pages.hpp"

#include <cstdint>

// Minimal until net is built.
namespace {

const std::uint16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C,
    0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A,
    0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9,
    0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Bytes below 0x80 are ASCII, the next 64 come from the table, and the last 64 follow Unicode
// order. So 0xDF gives 0x0410 + 0x1F = 0x042F.
std::uint32_t codePointOf(unsigned char b) {
    if (b < 0x80) return b;
    if (b < 0xC0) return kHigh[b - 0x80];
    return 0x0410u + (b - 0xC0u);
}

// Three bytes are enough, since every code point the mapping yields lies below 0x10000.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Matches ASCII blanks only, so trimming UTF-8 text can't cut into a multi-byte letter.
bool isCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::string cp1251ToUtf8(const char* text, std::size_t length) {
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) appendUtf8(out, codePointOf(static_cast<unsigned char>(text[i])));
    return out;
}

std::string cp1251ToUtf8Trimmed(const char* text, std::size_t length) {
    std::string s = cp1251ToUtf8(text, length);
    std::size_t b = 0, e = s.size();
    while (b < e && isCSpace(s[b])) ++b;
    while (e > b && isCSpace(s[e - 1])) --e;
    // For text of blanks alone both ends meet, which gives an empty string.
    return s.substr(b, e - b);
}

std::string utf8ToCp1251(const char* text, std::size_t length) {
    std::string out;
    std::size_t i = 0;
    auto in = reinterpret_cast<const unsigned char*>(text);
    while (i < length) {
        std::uint32_t cp;
        unsigned char c = in[i];
        // The top bits of the first byte tell the sequence length; 0 marks a byte that can't start
        // one.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Only one byte is skipped after an error, so reading resumes at the very next byte. A
        // lone 0xD0 at the end gives a single question mark.
        if (n == 0 || i + n > length) {
            out.push_back('?');
            ++i;
            continue;
        }
        cp = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
        bool ok = true;
        for (std::size_t k = 1; k < n; ++k) {
            if ((in[i + k] & 0xC0) != 0x80) ok = false;
            // Each following byte adds 6 bits: D0 AF starts with 0x10 and becomes 0x042F.
            cp = (cp << 6) | (in[i + k] & 0x3Fu);
        }
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        i += n;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        char mapped = '?';
        // ASCII was handled above, so only the upper half is searched. A well-formed character
        // outside the code page gives one question mark, however many bytes it took.
        for (int b = 0x80; b <= 0xFF; ++b) {
            if (codePointOf(static_cast<unsigned char>(b)) == cp) {
                mapped = static_cast<char>(b);
                break;
            }
        }
        out.push_back(mapped);
    }
    return out;
}
