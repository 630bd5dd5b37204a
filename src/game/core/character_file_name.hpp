#pragma once
// The file-name form of a character name shared by the per-character files.

#include <string>
#include <string_view>

// Letters, digits, "-", "." and "_" kept, bytes of 128 and above kept, a
// blank becomes "_", anything else dropped; "character" when nothing is left.
std::string sanitizeCharacterFileName(std::string_view name);
