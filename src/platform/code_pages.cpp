/*
 * Converts text between Windows-1251 and UTF-8, one character at a time. Towards UTF-8, each byte
 * is looked up in the code page and written as one to three bytes. The other way, a strict decoder
 * feeds convertToCp1251, which converts when given an output string and otherwise only finds out
 * whether anything would be lost.
 */
#include "platform/code_pages.hpp"

#include "platform/cp1251.hpp"
#include "platform/text_trim.hpp"

namespace {

// Writes three bytes at most, so `cp` must not exceed U+FFFF; the code page's characters all lie
// below that. U+0416 becomes 0xD0 0x96.
void appendUtf8(std::string& out, char32_t cp) {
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

// Decodes one UTF-8 sequence at `i`; on an invalid or cut sequence consumes
// one byte only, so the next valid character is never swallowed.
bool nextCodePoint(const unsigned char* s, std::size_t n, std::size_t& i, char32_t& cp) {
    const unsigned char b = s[i];
    if (b < 0x80) {
        cp = b;
        ++i;
        return true;
    }
    int extra;
    char32_t value;
    char32_t minimum;
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to the refusal below, as
    // do stray continuation bytes and those above 0xF4.
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
        value = b & 0x1F;
        minimum = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        value = b & 0x0F;
        minimum = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        value = b & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return false;
    }
    // The last continuation byte, at i + extra, must lie inside the text: a three-byte lead with
    // only one byte after it is refused here, before anything past the end is read.
    if (i + static_cast<std::size_t>(extra) >= n) {
        ++i;
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = s[i + static_cast<std::size_t>(k)];
        if ((c & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        value = (value << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past the Unicode range are refused: E0 80 80 decodes
    // to 0, below the minimum of 0x800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += static_cast<std::size_t>(extra) + 1;
    cp = value;
    return true;
}

// The conversion into `out` when given; false once a character had no byte
// of its own (it then stands as "?").
bool convertToCp1251(const char* text, std::size_t length, std::string* out) {
    bool whole = true;
    if (text == nullptr || length == 0) return whole;
    // Enough for the whole result: each round consumes at least one byte and writes exactly one.
    if (out) out->reserve(length);
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < length) {
        char32_t cp = 0;
        std::uint8_t byte = '?';
        if (!nextCodePoint(s, length, i, cp) || !codePointToCp1251(cp, byte)) {
            byte = '?';
            whole = false;
        }
        if (out) out->push_back(static_cast<char>(byte));
    }
    return whole;
}

}  // namespace

std::string cp1251ToUtf8(const char* text, std::size_t length) {
    std::string out;
    if (text == nullptr || length == 0) return out;
    // Cyrillic letters take two bytes; the few signs that take three, such as the euro, may make
    // the string grow further.
    out.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) appendUtf8(out, cp1251ToCodePoint(static_cast<std::uint8_t>(text[i])));
    return out;
}

std::string cp1251ToUtf8Trimmed(const char* text, std::size_t length) {
    // The view points into the temporary string, so it must be copied within this same expression.
    return std::string(trimmedView(cp1251ToUtf8(text, length)));
}

std::string utf8ToCp1251(const char* text, std::size_t length) {
    std::string out;
    (void)convertToCp1251(text, length, &out);
    return out;
}

bool cp1251HoldsWhole(std::string_view text) { return convertToCp1251(text.data(), text.size(), nullptr); }
