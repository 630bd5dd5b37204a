/*
 * Filters text byte by byte for line-based files; the two blank forms keep the length, while
 * oneLine shortens the text.
 */
#include "base/line_text.hpp"

namespace {
// Taken as unsigned, UTF-8 bytes from 0x80 up are not mistaken for controls.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
}  // namespace

std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text)
        if (!isControl(c)) out += static_cast<char>(c);
    return out;
}

std::string lineBreaksAsBlanks(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

std::string controlsAsBlanks(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (isControl(static_cast<unsigned char>(c))) c = ' ';
    return out;
}
