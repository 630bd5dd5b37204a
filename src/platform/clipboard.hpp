#pragma once
// The system clipboard as UTF-8 text (over sf::Clipboard).

#include <cstddef>
#include <string>
#include <string_view>

namespace tavri::platform {

// Puts the text on the clipboard; false when it cannot be stored.
bool setClipboardText(std::string_view utf8);

// Appends the clipboard's text to `out` with tabs and line breaks turned into
// blanks and white space trimmed at both ends, then cuts `out` to `maxBytes`
// at a character boundary. False when the clipboard holds no text.
bool getClipboardText(std::string& out, std::size_t maxBytes);

}  // namespace tavri::platform
