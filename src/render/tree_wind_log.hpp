#pragma once
// tree_wind.log: the tree system's diagnostic lines, written to the data
// root and beside the executable, stamped with the wall clock. All but the
// per-second frame lines are mirrored into the start-up log.

#include <filesystem>
#include <mutex>
#include <string_view>

struct KivaTreeWindLog {
    bool pathsAnnounced = false;
    std::mutex lock;
    // Test hook: folders used instead of the data root and the executable's
    // folder when not empty.
    std::filesystem::path dataFolderOverride;
    std::filesystem::path exeFolderOverride;
};

inline constexpr const char* kTreeWindLogFileName = "tree_wind.log";

// Nothing is written while tree_wind_shadow_sway is off.
void writeTreeWindLog(KivaTreeWindLog& log, std::string_view message);
// Appends "[ms] text" and a line feed; does nothing when the file cannot be opened.
void appendStampedLine(const std::filesystem::path& path, std::string_view text);
