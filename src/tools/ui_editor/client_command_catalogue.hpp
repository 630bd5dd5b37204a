#pragma once
// The client commands a window or a click binding may run, offered by the
// editor's pickers with their titles: read from command_user.cfg under the
// data root.

#include <filesystem>
#include <string>
#include <vector>

struct KivaClientCommandEntry {
    std::string id;
    std::string title;
};

// Rebuilds the catalogue, sorted by id; true when it ends up non-empty. A
// missing or unreadable file gives an empty catalogue.
bool loadClientCommands(const std::filesystem::path& root, std::vector<KivaClientCommandEntry>& catalogue);
