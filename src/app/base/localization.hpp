#pragma once
// Shown texts looked up by dotted key, with the caller's default text.

#include <string>
#include <string_view>

// The current language's text for `key`, else the other language's, else
// `defaultText`. The reference stays valid only until the next lookup that
// falls back to its default, so callers copy what they keep.
const std::string& tr(std::string_view key, std::string_view defaultText);
