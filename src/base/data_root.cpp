/*
 * Walks up from the current directory until a folder holds the marker font. An empty path comes
 * back when the current directory itself cannot be read.
 */
#include "base/data_root.hpp"

#include <system_error>

std::filesystem::path findDataRoot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (ec) return {};
    fs::path candidate = cwd;
    for (int counter = 0; counter < 8; ++counter) {
        std::error_code probe;
        if (fs::is_regular_file(candidate / "tga" / "menuimg" / "fonts" / "DejaVuSans.ttf", probe)) return candidate;
        fs::path parent = candidate.parent_path();
        // A root is its own parent, which ends the walk early.
        if (parent.empty() || parent == candidate) break;
        candidate = parent;
    }
    return cwd;
}
