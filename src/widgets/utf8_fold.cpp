/*
 * Compares and searches UTF-8 text without regard to case by decoding one code point at a time and
 * folding it. All the text functions rest on the same decoder, which moves a byte position forward
 * and reports the end of the text. Comparison, search and the prefix test decode as they go and
 * can stop early, while the suffix test folds both texts whole first.
 */
#include "widgets/utf8_fold.hpp"

#include "base/localisation.hpp"

#include <algorithm>

// Reads one code point and moves position past it; false means the end or a null text, with
// position and out untouched. Ё is the bytes D0 81: (0x10 << 6) | 0x01 gives 0x401.
bool decodeUtf8Codepoint(const char* text, std::size_t length, std::size_t& position, std::uint32_t& out) {
    if (!text || position >= length) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char b = p[position];
    // Bytes after the lead byte; the tests on it keep a sequence cut off at the end from being
    // read past length.
    const std::size_t left = length - position - 1;
    if (b < 0x80) {
        out = b;
        position += 1;
    } else if ((b & 0xE0) == 0xC0 && left >= 1) {
        out = (std::uint32_t(b & 0x1F) << 6) | (p[position + 1] & 0x3F);
        position += 2;
    } else if ((b & 0xF0) == 0xE0 && left >= 2) {
        out = (std::uint32_t(b & 0x0F) << 12) | (std::uint32_t(p[position + 1] & 0x3F) << 6) | (p[position + 2] & 0x3F);
        position += 3;
    } else if ((b & 0xF8) == 0xF0 && left >= 3) {
        out = (std::uint32_t(b & 0x07) << 18) | (std::uint32_t(p[position + 1] & 0x3F) << 12) |
              (std::uint32_t(p[position + 2] & 0x3F) << 6) | (p[position + 3] & 0x3F);
        position += 4;
    } else {
        // A stray or cut-off byte stands for itself and moves on by one, so loops over broken text
        // still end.
        out = b;
        position += 1;
    }
    return true;
}

std::uint32_t foldCodepoint(std::uint32_t cp) {
    if ((cp >= 0x41 && cp <= 0x5A) || (cp >= 0x410 && cp <= 0x42F)) return cp + 0x20;
    // Ё lies outside the А-Я block and its small letter is 0x50 away, not 0x20, so it needs its
    // own case.
    if (cp == 0x401) return 0x451;
    return cp;
}

std::vector<std::uint32_t> foldUtf8ToCodepoints(const char* text, std::size_t length) {
    std::vector<std::uint32_t> out;
    std::size_t pos = 0;
    std::uint32_t cp = 0;
    while (decodeUtf8Codepoint(text, length, pos, cp)) out.push_back(foldCodepoint(cp));
    return out;
}

// Orders by folded code point value, not by alphabet: ё (0x451) comes after я (0x44F). When one
// text is the beginning of the other, the shorter comes first.
int utf8FoldCompare(const char* a, std::size_t aLength, const char* b, std::size_t bLength) {
    std::size_t pa = 0, pb = 0;
    for (;;) {
        std::uint32_t ca = 0, cb = 0;
        bool ha = decodeUtf8Codepoint(a, aLength, pa, ca);
        bool hb = decodeUtf8Codepoint(b, bLength, pb, cb);
        if (!ha) return hb ? -1 : 0;
        if (!hb) return 1;
        ca = foldCodepoint(ca);
        cb = foldCodepoint(cb);
        if (ca < cb) return -1;
        if (ca > cb) return 1;
    }
}

bool utf8ContainsFolded(const char* text, std::size_t textLength, const char* needle, std::size_t needleLength) {
    if (needleLength == 0) return true;
    const std::vector<std::uint32_t> n = foldUtf8ToCodepoints(needle, needleLength);
    std::size_t start = 0;
    while (start < textLength) {
        // Each try reads with its own position, so a failed match leaves start where it was.
        std::size_t pos = start;
        std::size_t matched = 0;
        std::uint32_t cp = 0;
        while (matched < n.size() && decodeUtf8Codepoint(text, textLength, pos, cp)) {
            if (foldCodepoint(cp) != n[matched]) break;
            ++matched;
        }
        if (matched == n.size()) return true;
        // Stepping by decoding keeps a try from starting inside a well-formed character.
        decodeUtf8Codepoint(text, textLength, start, cp);  // next code point position
    }
    return false;
}

bool utf8StartsWithFolded(const char* text, std::size_t textLength, const char* prefix, std::size_t prefixLength) {
    std::size_t pt = 0, pp = 0;
    for (;;) {
        std::uint32_t ct = 0, cp = 0;
        // The prefix is read first, so texts that end together match and an empty prefix fits any
        // text.
        if (!decodeUtf8Codepoint(prefix, prefixLength, pp, cp)) return true;
        if (!decodeUtf8Codepoint(text, textLength, pt, ct)) return false;
        if (foldCodepoint(ct) != foldCodepoint(cp)) return false;
    }
}

bool utf8EndsWithFolded(const char* text, std::size_t textLength, const char* suffix, std::size_t suffixLength) {
    if (suffixLength == 0) return true;
    const auto t = foldUtf8ToCodepoints(text, textLength);
    const auto s = foldUtf8ToCodepoints(suffix, suffixLength);
    // Needed before the subtraction below, which would otherwise point before the beginning of t.
    if (s.size() > t.size()) return false;
    return std::equal(s.begin(), s.end(), t.end() - static_cast<std::ptrdiff_t>(s.size()));
}

std::string matchModeTip(int mode) {
    if (mode == 1) return tr("game.table_content.match.tip.starts", "Начинается");
    if (mode == 2) return tr("game.table_content.match.tip.ends", "Заканчивается");
    return tr("game.table_content.match.tip.contains", "Содержит");
}
