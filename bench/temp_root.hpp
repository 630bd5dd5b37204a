#pragma once
// A new empty folder under the temporary folder, of this run alone: runs side
// by side never write into or clear each other's. It goes when the run ends.
#include "run_end.hpp"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace bench {

inline std::filesystem::path freshTempRoot(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for " + prefix);
    const fs::path root = pattern;
    atRunEnd([root] {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    });
    return root;
}

}  // namespace bench
