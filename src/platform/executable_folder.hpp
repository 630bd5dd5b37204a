#pragma once
#include <filesystem>

// The folder of the running executable (from /proc/self/exe); empty when it
// cannot be read.
std::filesystem::path executableFolder();
