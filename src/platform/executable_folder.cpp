/*
 * Resolves Linux's link to the running program without throwing and drops the file name.
 */
#include "platform/executable_folder.hpp"

#include <system_error>

std::filesystem::path executableFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path();
}
