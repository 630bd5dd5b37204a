#pragma once
// Writes a KivaUiProfile as the text of a .ui file.

#include "ui/model/profile.hpp"

#include <filesystem>
#include <string>

// The whole file text; windows in stable order of `order`, zones from a
// normalised copy.
std::string interfaceProfileText(const KivaUiProfile& profile);
// Written whole (temporary file, then renamed) or not at all: false when the
// file could not be written, and the old file then stays as it was.
bool writeInterfaceProfile(const std::filesystem::path& path, const KivaUiProfile& profile);
