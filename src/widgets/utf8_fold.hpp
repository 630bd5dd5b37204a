/*
 * The pointer and length functions do the work, and the string_view overloads only forward to
 * them. Lengths and positions count bytes, not characters, and no terminating zero is needed. An
 * empty needle, prefix or suffix always matches.
 */
#pragma once
// Case-folded UTF-8 comparison and search: A-Z, А-Я and Ё fold, nothing else.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Start position at 0 and pass the same variable again to walk the text until the result is false.
bool decodeUtf8Codepoint(const char* text, std::size_t length, std::size_t& position, std::uint32_t& out);
std::uint32_t foldCodepoint(std::uint32_t codePoint);
std::vector<std::uint32_t> foldUtf8ToCodepoints(const char* text, std::size_t length);

// Negative, zero or positive like strcmp; zero means equal after folding, not the same bytes.
int utf8FoldCompare(const char* a, std::size_t aLength, const char* b, std::size_t bLength);
bool utf8ContainsFolded(const char* text, std::size_t textLength, const char* needle, std::size_t needleLength);
bool utf8StartsWithFolded(const char* text, std::size_t textLength, const char* prefix, std::size_t prefixLength);
bool utf8EndsWithFolded(const char* text, std::size_t textLength, const char* suffix, std::size_t suffixLength);

inline int utf8FoldCompare(std::string_view a, std::string_view b) {
    return utf8FoldCompare(a.data(), a.size(), b.data(), b.size());
}
inline bool utf8ContainsFolded(std::string_view text, std::string_view needle) {
    return utf8ContainsFolded(text.data(), text.size(), needle.data(), needle.size());
}
inline bool utf8StartsWithFolded(std::string_view text, std::string_view prefix) {
    return utf8StartsWithFolded(text.data(), text.size(), prefix.data(), prefix.size());
}
inline bool utf8EndsWithFolded(std::string_view text, std::string_view suffix) {
    return utf8EndsWithFolded(text.data(), text.size(), suffix.data(), suffix.size());
}

// Tooltip of a table filter's match-mode button: 1 starts, 2 ends, else contains.
std::string matchModeTip(int mode);
