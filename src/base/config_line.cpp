/*
 * Turns the raw text of a settings or language file into lines, then key and value pairs. A
 * language line passes through splitConfigLine first and gets its value trimmed and unescaped
 * afterwards, while a settings value keeps the blanks behind "=". The escape pair lets a text with
 * line breaks fit on one line and come back unchanged.
 */
#include "base/config_line.hpp"

#include "base/text_util.hpp"

std::vector<std::string> splitConfigLines(std::string_view contents) {
    if (contents.starts_with("\xEF\xBB\xBF")) contents.remove_prefix(3);
    std::vector<std::string> lines;
    std::size_t pos = 0;
    std::string_view line;
    while (nextTextLine(contents, pos, line)) lines.emplace_back(line);
    return lines;
}

// On false, key and value keep what they held before. " a = b=c " gives the key "a" and the value
// " b=c"; "=x" is accepted with an empty key.
bool splitConfigLine(std::string_view rawLine, std::string& key, std::string& value) {
    std::string line(rawLine);
    trimInPlace(line);
    if (line.empty() || line[0] == '#') return false;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    key = line.substr(0, eq);
    trimInPlace(key);
    value = line.substr(eq + 1);
    return true;
}

std::string escapeUiText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

std::string unescapeUiText(std::string_view text) {
    if (text.find('\\') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    // One pass from left to right consumes each pair whole, so an escaped backslash followed by
    // "n" comes back as a backslash and an "n", not as a line feed.
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash at the very end has no partner and is copied as it is.
        if (c == '\\' && i + 1 < text.size()) {
            char n = text[i + 1];
            if (n == 'n') {
                out += '\n';
                ++i;
                continue;
            }
            if (n == 'r') {
                out += '\r';
                ++i;
                continue;
            }
            if (n == '\\') {
                out += '\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool readLangLine(std::string_view rawLine, std::string& key, std::string& value) {
    if (!splitConfigLine(rawLine, key, value)) return false;
    // Trimming comes before unescaping, so a line break written as an escape at either end of the
    // value survives.
    trimInPlace(value);
    value = unescapeUiText(value);
    return true;
}
