#pragma once
// An interface folder of many small profiles, for the lists that offer them.

#include "ui/model/default_profile.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tavri::test {

// Adds `count` profiles of one window each to the root, named and titled
// p000, p001 and so on; returns their names.
inline std::vector<std::string> writeNumberedProfiles(const std::filesystem::path& root, int count) {
    namespace fs = std::filesystem;
    const fs::path dir = interfaceProfileDir(root);
    fs::create_directories(dir);
    KivaUiProfile profile = buildDefaultInterfaceProfile(1600, 900);
    profile.windows.resize(1);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%03d", i);
        profile.title = profile.header.display_name_ru = profile.header.display_name_en = name;
        if (!writeInterfaceProfile(dir / (std::string(name) + ".ui"), profile)) return {};
        names.emplace_back(name);
    }
    return names;
}

}  // namespace tavri::test
