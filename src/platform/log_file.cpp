/*
 * Works by path alone and closes the file after each append, so no handle stays on a renamed log.
 */
#include "platform/log_file.hpp"

#include <cstdio>

namespace fs = std::filesystem;

bool startLogAnewIfFull(const fs::path& path, std::uintmax_t limit) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size < limit) return false;
    fs::path old = path;
    old += ".1";
    fs::rename(path, old, ec);
    return !ec;
}

bool appendLogText(const fs::path& path, std::string_view text) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return false;
    const bool whole = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Closing flushes buffered bytes, so a full disk may show only here.
    return std::fclose(f) == 0 && whole;
}
