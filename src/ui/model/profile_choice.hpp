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

// A file's start as it was when its header was read from it. The header
// depends on nothing else, so the same start gives the same header whatever
// the file's size and times say (a file replaced with its time kept).
struct KivaUiProfileHeaderStamp {
    std::string head;
    KivaUiProfileHeader header;
};

// The headers read so far: the title screen asks for every profile's header
// each frame it draws; a file's start is read each time, a small read, and
// parsed again only once it changed.
struct KivaUiProfileHeaderCache {
    std::map<std::filesystem::path, KivaUiProfileHeaderStamp> files;
    // How many times a file was opened and read for its header.
    std::uint64_t reads = 0;
};

KivaUiProfileHeader readProfileHeaderFile(const std::filesystem::path& path, KivaUiProfileHeaderCache& headers);
std::vector<KivaUiProfileCandidate> collectProfileCandidates(const std::filesystem::path& root, int screenW,
                                                             int screenH, KivaUiProfileHeaderCache& headers);
std::string chooseInterfaceProfileForScreen(const std::filesystem::path& root, int screenW, int screenH,
                                            KivaUiProfileHeaderCache& headers);

std::string profileDisplayName(const KivaUiProfileCandidate& candidate);
std::string screenRangeLabel(const KivaUiProfileHeader& header);
std::string profileChoiceLabel(const KivaUiProfileCandidate& candidate);
