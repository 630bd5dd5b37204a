#pragma once
// Every file the client saves goes through here: written to a temporary file
// beside the target, flushed, then renamed over it, so a crash or a full disk
// never leaves a half-written file behind.

#include <filesystem>
#include <string>
#include <string_view>

// Returns false (and fills `error` when given) when the file could not be
// written whole; the old file is then left untouched.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);

// Reads a whole file; false when it cannot be opened or read.
bool readFileToString(const std::filesystem::path& path, std::string& out);
