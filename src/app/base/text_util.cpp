/*
 * Trims and formats text, decodes UTF-8 leniently and parses numbers strictly. The decoder takes a
 * sequence's length from its lead byte and drops bytes that form no character, so bad input
 * shortens the result instead of failing. The four public parsers share one template, which
 * changes the caller's value only on success.
 */
#include "app/base/text_util.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

void trimInPlace(std::string& text) {
    while (!text.empty()) {
        char c = text.back();
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t')
            text.pop_back();
        else
            break;
    }
    // The front loses only spaces and tabs, so a leading line break stays, while the back loses
    // line breaks too.
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    text.erase(0, start);
}

std::string floatToText(float value) {
    // The longest finite float takes a sign, 39 digits, the point and six decimals, 47 characters,
    // so nothing is cut.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%f", static_cast<double>(value));
    return buf;
}

bool isIdentifier(std::string_view text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

namespace {

// Zero marks a byte that cannot start a character: a continuation byte, 0xC0 or 0xC1 (only
// overlong forms), or anything above 0xF4 (past U+10FFFF).
int utf8SequenceLength(unsigned char lead) {
    if (lead <= 0x7F) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

sf::String decodeUtf8ToSfString(const char* begin, const char* end) {
    sf::String out;
    if (!begin || begin >= end) return out;
    const auto* p = reinterpret_cast<const unsigned char*>(begin);
    const auto* e = reinterpret_cast<const unsigned char*>(end);
    while (p < e) {
        int len = utf8SequenceLength(*p);
        // The length check also keeps the reads of p[i] below inside the range when the text ends
        // in mid-character.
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
        std::uint32_t cp = 0;
        switch (len) {
        case 1: cp = p[0]; break;
        // For example 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
        case 2: cp = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu); break;
        case 3: cp = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu); break;
        default:
            cp = ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
            break;
        }
        // Overlong forms and surrogates are not characters.
        bool overlong = (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF));
        bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        if (overlong || surrogate) {
            // Only the lead byte is skipped; its continuation bytes then have length 0 and drop
            // out one by one.
            ++p;
            continue;
        }
        out += sf::String(static_cast<sf::Uint32>(cp));
        p += len;
    }
    return out;
}

sf::String decodeUtf8RangeToSfString(const std::string& text, std::size_t begin, std::size_t end) {
    if (end > text.size()) end = text.size();
    if (begin >= end) return {};
    return decodeUtf8ToSfString(text.data() + begin, text.data() + end);
}

std::size_t utf8SafePrefixLength(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    // The text is longer than maxBytes here, so text[cut] exists. With "a" and a two-byte
    // character, a limit of 2 lands on the continuation byte and the cut moves back to 1.
    std::size_t cut = maxBytes;
    // Step back over continuation bytes to the lead byte of the cut character.
    while (cut > 0 && isContinuation(static_cast<unsigned char>(text[cut]))) --cut;
    return cut;
}

std::uint64_t nowMs() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
}

namespace {
std::string_view stripBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

template <class T>
bool parseWhole(std::string_view text, T& out) {
    text = stripBlanks(text);
    // std::from_chars accepts a minus but no leading plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    T v{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must fill the whole text: "12" passes, while "12x" and values out of the type's
    // range fail.
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // std::from_chars reads "inf" and "nan" as valid floats, so they are refused here.
        if (!std::isfinite(v)) return false;
    }
    out = v;
    return true;
}
}  // namespace

bool parseInt(std::string_view text, int& out) { return parseWhole(text, out); }
bool parseInt64(std::string_view text, std::int64_t& out) { return parseWhole(text, out); }
bool parseFloat(std::string_view text, float& out) { return parseWhole(text, out); }
bool parseDouble(std::string_view text, double& out) { return parseWhole(text, out); }
