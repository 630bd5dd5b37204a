/*
 * Reads numbers, lines and trimmed text out of strings and turns UTF-8 into SFML strings. The
 * lenient integer readers all go through readLeadingInteger, which saturates at 64 bits, and the
 * 32-bit ones then check the range. parseInt takes a separate, strict path through parseWhole and
 * std::from_chars, where trailing characters are an error. Readers that return false leave the
 * caller's number as it was, so a default can be set beforehand.
 */
#include "base/text_util.hpp"

#include "platform/ascii_text.hpp"
#include "platform/utf8.hpp"
#include "platform/text_trim.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <chrono>
#include <cmath>
#include <cstdio>

// A file line may end in CR LF; a carriage return at its start is kept.
bool nextTextLine(std::string_view text, std::size_t& at, std::string_view& line) {
    if (at >= text.size()) return false;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    line = text.substr(at, end - at);
    // Lands one past the end when the last line has no feed, which the >= test above takes as
    // finished.
    at = end + 1;
    return true;
}

void trimInPlace(std::string& text) {
    const std::string_view kept = trimmedView(text, kBlanks, kBlanksLineEnd);
    const std::size_t start = static_cast<std::size_t>(kept.data() - text.data());
    // The tail goes first, while start still counts from the old beginning: "  ab " has start 2
    // and size 2, is cut to 4 characters and then loses the first 2.
    text.erase(start + kept.size());
    text.erase(0, start);
}

std::string floatToText(float value) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%f", static_cast<double>(value));
    return buf;
}

bool isIdentifier(std::string_view text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isAsciiDigit(c) || c == '_';
        if (!ok) return false;
    }
    return true;
}

sf::String decodeUtf8ToSfString(const char* begin, const char* end) {
    if (!begin || begin >= end) return {};
    std::u32string cps = decodeUtf8(std::string_view(begin, static_cast<std::size_t>(end - begin)));
    // A no-break space is drawn as the plain blank it is as wide as: SFML 2.5
    // draws a letter without ink as a dot, and leaves only the plain blank out.
    std::replace(cps.begin(), cps.end(), U'\u00A0', U' ');
    return sf::String(std::basic_string<sf::Uint32>(cps.begin(), cps.end()));
}

sf::String decodeUtf8RangeToSfString(const std::string& text, std::size_t begin, std::size_t end) {
    if (end > text.size()) end = text.size();
    if (begin >= end) return {};
    return decodeUtf8ToSfString(text.data() + begin, text.data() + end);
}

bool readLeadingInteger(std::string_view text, long long& out, std::size_t* used, std::string_view blanks) {
    std::size_t pos = 0;
    while (pos < text.size() && blanks.find(text[pos]) != std::string_view::npos) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t digitsStart = pos;
    unsigned long long value = 0;
    bool overflow = false;
    while (pos < text.size() && isAsciiDigit(text[pos])) {
        const unsigned digit = static_cast<unsigned>(text[pos] - '0');
        // Tested before multiplying, since an unsigned wrap would go unnoticed. The loop still
        // reads the remaining digits, so `used` covers the whole number.
        if (value > (ULLONG_MAX - digit) / 10)
            overflow = true;
        else
            value = value * 10 + digit;
        ++pos;
    }
    if (pos == digitsStart) return false;
    const unsigned long long limit =
        negative ? static_cast<unsigned long long>(LLONG_MAX) + 1ULL : static_cast<unsigned long long>(LLONG_MAX);
    if (overflow || value > limit) value = limit;
    // The magnitude of LLONG_MIN does not fit in a long long, so that value is chosen directly
    // instead of by negating.
    if (negative)
        out = value == static_cast<unsigned long long>(LLONG_MAX) + 1ULL ? LLONG_MIN : -static_cast<long long>(value);
    else
        out = static_cast<long long>(value);
    if (used) *used = pos;
    return true;
}

bool readLeadingInt32(std::string_view text, std::int32_t& out, std::string_view blanks, bool outerMinus) {
    std::size_t i = 0;
    while (i < text.size() && blanks.find(text[i]) != std::string_view::npos) ++i;
    bool negate = false;
    if (i < text.size() && (text[i] == '+' || (outerMinus && text[i] == '-'))) negate = text[i++] == '-';
    text.remove_prefix(i);
    // readLeadingInteger would accept a second plus, so "++5" is refused here, while "+-5" goes on
    // and gives -5.
    if (!text.empty() && text.front() == '+') return false;
    long long value = 0;
    if (!readLeadingInteger(text, value, nullptr, {})) return false;
    // Negating LLONG_MIN would overflow; LLONG_MAX fails the 32-bit check just the same.
    if (negate) value = value == LLONG_MIN ? LLONG_MAX : -value;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

std::int32_t parseIntSpan(std::string_view text, std::int32_t fallback) {
    long long value = 0;
    if (!readLeadingInteger(text, value) || value < INT32_MIN || value > INT32_MAX) return fallback;
    return static_cast<std::int32_t>(value);
}

long long leadingIntegerClamped(std::string_view text, long long lo, long long hi) {
    long long value = 0;
    (void)readLeadingInteger(text, value);
    // Text without digits counts as 0 before clamping, so "abc" with bounds 1 and 9 gives 1. `lo`
    // must not exceed `hi`.
    return std::clamp(value, lo, hi);
}

std::uint64_t nowMs() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
}

namespace {
template <class T>
bool parseWhole(std::string_view text, T& out) {
    text = trimmedView(text, kBlanks, kBlanksLineEnd);
    // std::from_chars takes no leading plus, so one is removed: "+7" gives 7, while "++7" fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    T v{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = v;
    return true;
}
}  // namespace

bool parseInt(std::string_view text, int& out) { return parseWhole(text, out); }
