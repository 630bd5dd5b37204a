#pragma once
// The header-only reader of a profile file, the candidate profiles for a
// screen, the automatic choice among them and their title-screen labels.

#include "ui/model/profile.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct KivaUiProfileCandidate {
    std::string name;
    KivaUiProfileHeader header;
    bool larger_than_screen = false;
};

// A file as it was when its header was read.
struct KivaUiProfileHeaderStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    KivaUiProfileHeader header;
};

// The headers read so far: the title screen asks for every profile's header
// each frame, and a file is read again only once it changed.
struct KivaUiProfileHeaderCache {
    std::map<std::filesystem::path, KivaUiProfileHeaderStamp> files;
};

KivaUiProfileHeader readProfileHeaderFile(const std::filesystem::path& path, KivaUiProfileHeaderCache& headers);
std::vector<KivaUiProfileCandidate> collectProfileCandidates(const std::filesystem::path& root, int screenW,
                                                             int screenH, KivaUiProfileHeaderCache& headers);
std::string chooseInterfaceProfileForScreen(const std::filesystem::path& root, int screenW, int screenH,
                                            KivaUiProfileHeaderCache& headers);

std::string profileDisplayName(const KivaUiProfileCandidate& candidate);
std::string screenRangeLabel(const KivaUiProfileHeader& header);
std::string profileChoiceLabel(const KivaUiProfileCandidate& candidate);
