#include "platform/clipboard.hpp"

#include "platform/utf8.hpp"

#include <SFML/Window/Clipboard.hpp>

#include <cwctype>
#include <dlfcn.h>

namespace {

// SFML 2.5.1 looks the X atom "UTF8_STRING" up without creating it; on a
// fresh X server (Xvfb) nobody has created it yet, and the clipboard then
// falls back to Latin-1, turning Cyrillic into zeros. Creating the atom once
// before the first clipboard call avoids that. libX11 is already loaded by
// SFML's window module, so its functions are looked up rather than linked.
void ensureUtf8Atom() {
    static bool done = false;
    if (done) return;
    done = true;
    using OpenFn = void* (*)(const char*);
    using InternFn = unsigned long (*)(void*, const char*, int);
    using FlushFn = int (*)(void*);
    auto open = reinterpret_cast<OpenFn>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
    auto intern = reinterpret_cast<InternFn>(dlsym(RTLD_DEFAULT, "XInternAtom"));
    auto flush = reinterpret_cast<FlushFn>(dlsym(RTLD_DEFAULT, "XFlush"));
    if (!open || !intern || !flush) return;
    // Kept open: the server may forget atoms once its last client leaves.
    static void* display = open(nullptr);
    if (!display) return;
    intern(display, "UTF8_STRING", 0);
    flush(display);
}

}  // namespace

bool setClipboardText(const char* utf8Text, std::size_t length) {
    std::u32string cps = utf8Text ? decodeUtf8(std::string_view(utf8Text, length)) : std::u32string();
    ensureUtf8Atom();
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
    ensureUtf8Atom();
    sf::String s = sf::Clipboard::getString();
    std::u32string cps(s.begin(), s.end());
    return appendPastedText(cps, out, maxBytes);
}
