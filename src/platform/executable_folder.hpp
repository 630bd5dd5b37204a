#pragma once
#include <filesystem>

namespace tavri::platform {

// The folder of the running executable (from /proc/self/exe); empty when it
// cannot be read.
std::filesystem::path executableFolder();

}  // namespace tavri::platform
