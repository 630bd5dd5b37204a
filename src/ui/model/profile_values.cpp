/*
 * Holds the number, name and text rules behind the field readers and writers. The number readers
 * report failure by their result and leave the output as it was, so a caller can preload a
 * fallback, as readTabSize does with the current size. Localized texts are written as a group of
 * companion keys and read back one suffix at a time.
 */
#include "ui/model/profile_values.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

bool readLeadingInt(std::string_view text, int& out) {
    long long v = 0;
    if (!readLeadingInteger(text, v)) return false;
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool readLeadingFloat(std::string_view text, float& out, std::size_t* used) {
    std::size_t pos = 0;
    while (pos < text.size() && isUiSpace(text[pos])) ++pos;
    std::size_t start = pos;
    bool negative = false;
    // from_chars accepts no leading plus, so the sign is taken here. The next character must then
    // be a digit or a point, which rejects "+-5".
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Only plain decimal forms: no "inf", "nan" or hexadecimal floats.
    if (pos >= text.size()) return false;
    char c = text[pos];
    if (!((c >= '0' && c <= '9') || c == '.')) return false;
    if (c == '.' && (pos + 1 >= text.size() || text[pos + 1] < '0' || text[pos + 1] > '9')) return false;
    double value = 0;
    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    auto res = std::from_chars(first, last, value, std::chars_format::general);
    if (res.ec != std::errc() || !std::isfinite(value)) return false;
    if (negative) value = -value;
    // Tested while still a double, since converting a value beyond the range of float is
    // undefined.
    if (std::fabs(value) > 3.4028234663852886e38) return false;
    out = static_cast<float>(value);
    // Counted from the start of `text`, blanks and sign included: " -1.5px" gives 5.
    if (used) *used = static_cast<std::size_t>(res.ptr - text.data());
    (void)start;
    return true;
}

float lenientFloat(std::string_view text) {
    float v = 0;
    if (!readLeadingFloat(text, v)) return 0.f;
    return v;
}

std::string formatUiFloat(float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

bool hasNonSpaceChar(std::string_view text) {
    for (char c : text)
        if (!isUiSpace(c)) return true;
    return false;
}

bool isSafeFileStem(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Unsigned, so that the bytes of a UTF-8 letter, 0x80 and up, do not pass for control
    // characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}

void writeLocalizedText(std::ostream& out, std::string_view name, const KivaLocalizedText& t) {
    out << name << "_ru=" << escapeUiText(t.ru) << '\n';
    out << name << "_en=" << escapeUiText(t.en) << '\n';
    for (const auto& [code, text] : t.extra) {
        // A code that could end the key or the line cannot be written.
        if (code.find('=') != std::string::npos || code.find('\n') != std::string::npos ||
            code.find('\r') != std::string::npos)
            continue;
        out << name << "_i18n." << code << '=' << escapeUiText(text) << '\n';
    }
}

bool readLocalizedCompanion(std::string_view suffix, std::string_view value, KivaLocalizedText& texts) {
    if (suffix == "_ru") {
        setLocalizedTextFor(texts, 0, unescapeUiText(value));
        return true;
    }
    if (suffix == "_en") {
        setLocalizedTextFor(texts, 1, unescapeUiText(value));
        return true;
    }
    if (suffix.starts_with("_i18n.")) {
        // "_i18n.de" loses its six leading characters and leaves the code "de".
        setLocalizedTextForCode(texts, suffix.substr(6), unescapeUiText(value));
        return true;
    }
    return false;
}
