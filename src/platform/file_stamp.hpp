#pragma once
// What tells one state of a file from another without reading it.

#include <cstdint>
#include <filesystem>

// A file's device and inode (a file renamed over it is another), its size,
// and its modification and change times. The change time moves with every
// write and every time set, so a file written over with its size and its
// modification time kept still gives another stamp.
struct KivaFileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool regular = false;  // a regular file, not a folder or a device
    // The last change lay a while before the stamp was taken: a change after
    // it gets a later change time whatever the clock's tick and the file
    // system's step of time, so the same stamp then means the same file. A
    // change just made may be followed by another with the same change time.
    bool settled = false;
};

// The same file as it was: everything but `settled` is equal.
bool sameFileState(const KivaFileStamp& a, const KivaFileStamp& b);

// How long before the stamp's taking the last change must lie for it to
// settle: past the coarsest step of time a file system keeps (two seconds).
inline constexpr std::int64_t kFileStampSettleNs = 2'000'000'000;

// Whether the stamp's last change lies far enough before `nowNs` (the wall
// clock, nanoseconds since the epoch) for the stamp to be settled.
bool fileStampSettledAt(const KivaFileStamp& stamp, std::int64_t nowNs);

// The stamp of the file a path names, through links; false when the path
// cannot be inspected (missing, or a folder on the way refused).
bool takeFileStamp(const std::filesystem::path& path, KivaFileStamp& out);
// The same, with an empty stamp for a path that cannot be inspected.
KivaFileStamp fileStampOf(const std::filesystem::path& path);
