#pragma once
// The header-only reader of a profile file, the candidate profiles for a
// screen, the automatic choice among them and their title-screen labels.

#include "platform/file_stamp.hpp"
#include "ui/model/profile.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct KivaUiProfileCandidate {
    std::string name;
    KivaUiProfileHeader header;
    bool larger_than_screen = false;
};

// A header as it was read from its file, and the file's stamp taken before
// the read: the same stamp, once settled, is the same file, so the header
// is not read again (a file replaced with its size and time kept still has
// another inode or change time). `firstSeen`: when that stamp was first
// seen, for a change time the clock cannot settle (one ahead of it).
struct KivaUiProfileHeaderStamp {
    KivaFileStamp file;
    KivaUiProfileHeader header;
    std::chrono::steady_clock::time_point firstSeen;
};

// The headers read so far: the title screen asks for every profile's header
// each frame it draws; a file is looked at each time, and read again only
// once it changed (or while its last change is too recent to tell). The
// files that leave the folder leave it too.
struct KivaUiProfileHeaderCache {
    std::map<std::filesystem::path, KivaUiProfileHeaderStamp> files;
    // How many times a file was read for its header.
    std::uint64_t reads = 0;
    // The wall clock the files' change times are held against, nanoseconds
    // since the epoch; the system's when empty (a test sets it back, as a
    // clock set back would be).
    std::function<std::int64_t()> wallClock;
};

KivaUiProfileHeader readProfileHeaderFile(const std::filesystem::path& path, KivaUiProfileHeaderCache& headers);
std::vector<KivaUiProfileCandidate> collectProfileCandidates(const std::filesystem::path& root, int screenW,
                                                             int screenH, KivaUiProfileHeaderCache& headers);
std::string chooseInterfaceProfileForScreen(const std::filesystem::path& root, int screenW, int screenH,
                                            KivaUiProfileHeaderCache& headers);
// The same choice among candidates already collected for that screen.
std::string chooseInterfaceProfileAmong(const std::vector<KivaUiProfileCandidate>& candidates, int screenW,
                                        int screenH);

std::string profileDisplayName(const KivaUiProfileCandidate& candidate);
std::string screenRangeLabel(const KivaUiProfileHeader& header);
std::string profileChoiceLabel(const KivaUiProfileCandidate& candidate);
