#include "platform/clipboard.hpp"

#include "platform/utf8.hpp"

#include <SFML/Window/Clipboard.hpp>

#include <cwctype>

namespace tavri::platform {

bool setClipboardText(const char* utf8Text, std::size_t length) {
    std::u32string cps = utf8Text ? decodeUtf8(std::string_view(utf8Text, length)) : std::u32string();
    sf::Clipboard::setString(sf::String(std::basic_string<sf::Uint32>(cps.begin(), cps.end())));
    return !cps.empty();
}

bool appendPastedText(const std::u32string& pasted, std::string& out, std::size_t maxBytes) {
    std::u32string t = pasted;
    for (char32_t& c : t)
        if (c == U'\t' || c == U'\n' || c == U'\r') c = U' ';
    auto isBlank = [](char32_t c) { return c < 0x80 && std::iswspace(static_cast<wint_t>(c)); };
    std::size_t b = 0, e = t.size();
    while (b < e && isBlank(t[b])) ++b;
    while (e > b && isBlank(t[e - 1])) --e;
    if (b == e) return false;
    std::string utf8;
    for (std::size_t i = b; i < e; ++i) appendUtf8(utf8, t[i]);
    if (utf8.empty()) return false;
    out += utf8;
    if (out.size() > maxBytes) out.resize(utf8SafePrefixLength(out, maxBytes));
    return true;
}

bool getClipboardText(std::string& out, std::size_t maxBytes) {
    sf::String s = sf::Clipboard::getString();
    std::u32string cps(s.begin(), s.end());
    return appendPastedText(cps, out, maxBytes);
}

}  // namespace tavri::platform
