#pragma once
// The system clipboard as UTF-8 text, through SFML's clipboard.

#include <cstddef>
#include <string>

// True only when a non-empty text was handed to the clipboard; an empty text
// empties the clipboard and gives false.
bool setClipboardText(const char* utf8Text, std::size_t length);

// Appends the clipboard's text with tabs and line breaks turned into blanks
// and white space trimmed at both ends; `out` is then cut to maxBytes at a
// character boundary. False (and `out` unchanged) when nothing is left.
bool getClipboardText(std::string& out, std::size_t maxBytes);

// The same cleaning on a given text (the clipboard part is only the read).
bool appendPastedText(const std::u32string& pasted, std::string& out, std::size_t maxBytes);
