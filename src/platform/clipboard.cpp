#include "platform/clipboard.hpp"

#include <SFML/Window/Clipboard.hpp>

#include <dlfcn.h>

namespace tavri::platform {

namespace {

void appendUtf8(std::string& out, sf::Uint32 cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF) return;
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t safeCut(const std::string& s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return s.size();
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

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

bool readClipboard(std::string& text) {
    ensureUtf8Atom();
    sf::String s = sf::Clipboard::getString();
    if (s.isEmpty()) return false;
    for (sf::Uint32 cp : s) {
        if (cp == '\t' || cp == '\n' || cp == '\r') cp = ' ';
        appendUtf8(text, cp);
    }
    return true;
}

}  // namespace

bool setClipboardText(std::string_view utf8) {
    // Decode leniently: invalid bytes are skipped.
    sf::String s;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* e = p + utf8.size();
    while (p < e) {
        unsigned char c = *p;
        int len = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3
                 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
        if (len == 0 || e - p < len) { ++p; continue; }
        bool ok = true;
        for (int i = 1; i < len; ++i) if ((p[i] & 0xC0) != 0x80) ok = false;
        if (!ok) { ++p; continue; }
        sf::Uint32 cp = len == 1 ? c : len == 2 ? ((c & 0x1Fu) << 6) | (p[1] & 0x3Fu)
                      : len == 3 ? ((c & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu)
                      : ((c & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
        s += cp;
        p += len;
    }
    ensureUtf8Atom();
    sf::Clipboard::setString(s);
    return true;
}

bool getClipboardText(std::string& out, std::size_t maxBytes) {
    std::string text;
    if (!readClipboard(text)) return false;
    std::size_t b = 0, e = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    out.append(text, b, e - b);
    out.resize(safeCut(out, maxBytes));
    return true;
}

}  // namespace tavri::platform
