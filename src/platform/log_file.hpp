#pragma once
// Every log the client appends to goes through here, so none grows without
// limit: a log that has reached kLogFileSizeLimit is renamed to "<name>.1"
// (replacing an older one) and started anew.

#include <cstdint>
#include <filesystem>
#include <string_view>

inline constexpr std::uintmax_t kLogFileSizeLimit = 4u * 1024u * 1024u;

// Moves a full log aside; true when it did, so the caller can write the
// file's header again.
bool startLogAnewIfFull(const std::filesystem::path& path, std::uintmax_t limit = kLogFileSizeLimit);

// Appends text as it is; false when the file cannot be opened or written.
bool appendLogText(const std::filesystem::path& path, std::string_view text);
