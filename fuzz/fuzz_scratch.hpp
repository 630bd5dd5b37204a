#pragma once
// A scratch data root for fuzzers whose readers take real files: in memory
// when the system has a memory file system, one per process, removed at exit.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

// The root named `name` and this process, made on first use with `prepare`
// run once on it. Never destroyed, so the clean-up at exit can still name it.
template <typename Prepare>
const std::filesystem::path& fuzzScratchRoot(const char* name, Prepare prepare) {
    static const std::filesystem::path* root = new std::filesystem::path([&] {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto p = base / (std::string(name) + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        prepare(p);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*root, ignored);
        });
        return p;
    }());
    return *root;
}

inline void writeFuzzFile(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFuzzFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
