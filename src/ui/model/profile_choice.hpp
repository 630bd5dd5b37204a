#pragma once
// The header-only reader of a profile file, the candidate profiles for a
// screen, the automatic choice among them and their title-screen labels.

#include "ui/model/profile.hpp"

#include <filesystem>
#include <string>
#include <vector>

struct KivaUiProfileCandidate {
    std::string name;
    KivaUiProfileHeader header;
    bool larger_than_screen = false;
};

KivaUiProfileHeader readProfileHeaderFile(const std::filesystem::path& path);
std::vector<KivaUiProfileCandidate> collectProfileCandidates(const std::filesystem::path& root, int screenW,
                                                             int screenH);
std::string chooseInterfaceProfileForScreen(const std::filesystem::path& root, int screenW, int screenH);

std::string profileDisplayName(const KivaUiProfileCandidate& candidate);
std::string screenRangeLabel(const KivaUiProfileHeader& header);
std::string profileChoiceLabel(const KivaUiProfileCandidate& candidate);
