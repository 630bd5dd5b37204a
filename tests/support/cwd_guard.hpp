#pragma once
#include "platform/atomic_file.hpp"

#include <filesystem>
#include <string>

namespace tavri::test {

// Restores the current folder when it goes away (tests that start the
// client change it, since the data root is searched from there).
struct CwdGuard {
    std::filesystem::path old = std::filesystem::current_path();
    ~CwdGuard() {
        std::error_code ec;
        std::filesystem::current_path(old, ec);
    }
};

// The whole file, or the empty text when it cannot be read.
inline std::string readFileText(const std::filesystem::path& path) {
    std::string s;
    readFileToString(path, s);
    return s;
}

}  // namespace tavri::test
