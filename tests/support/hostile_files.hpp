#pragma once
// Files a reader must refuse without waiting or draining: a named pipe with
// no writer, a link to an endless device, a regular file past a cap.

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace tavri::test {

enum class HostileFile { pipe, endlessDevice, oversized };

inline const char* hostileFileName(HostileFile kind) {
    switch (kind) {
        case HostileFile::pipe:
            return "pipe";
        case HostileFile::endlessDevice:
            return "endless device";
        case HostileFile::oversized:
            return "oversized";
    }
    return "?";
}

// Puts the hostile file at `path` (its folder made first); an oversized one
// repeats `line` until it holds more than `bytes` bytes. False when it could
// not be made.
inline bool makeHostileFile(const std::filesystem::path& path, HostileFile kind, std::size_t bytes = 0,
                            const std::string& line = "#\n") {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::remove(path, ec);
    switch (kind) {
        case HostileFile::pipe:
            return ::mkfifo(path.c_str(), 0644) == 0;
        case HostileFile::endlessDevice:
            std::filesystem::create_symlink("/dev/zero", path, ec);
            return !ec;
        case HostileFile::oversized: {
            std::string text;
            while (text.size() <= bytes) text += line;
            std::ofstream out(path, std::ios::binary);
            out << text;
            return static_cast<bool>(out);
        }
    }
    return false;
}

}  // namespace tavri::test
