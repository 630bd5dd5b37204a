/*
 * Turns what stat reports about a file into a stamp that can be compared with a later one.
 * takeFileStamp fills the stamp and judges it against the wall clock; fileStampOf is the form for
 * callers that need no separate failure result.
 */
#include "platform/file_stamp.hpp"

#include <sys/stat.h>
#include <time.h>

namespace {

std::int64_t nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(t.tv_nsec);
}

}  // namespace

bool sameFileState(const KivaFileStamp& a, const KivaFileStamp& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs &&
           a.changedNs == b.changedNs;
}

bool fileStampSettledAt(const KivaFileStamp& stamp, std::int64_t nowNs) {
    // A change at 5.0 s is settled from 7.0 s on; a change time ahead of the clock is not settled.
    return stamp.changedNs + kFileStampSettleNs <= nowNs;
}

bool takeFileStamp(const std::filesystem::path& path, KivaFileStamp& out) {
    struct stat st {};
    // On failure `out` keeps what it held.
    if (::stat(path.c_str(), &st) != 0) return false;
    // The clock is read after the file: a change after this call is later still.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    out.device = static_cast<std::uint64_t>(st.st_dev);
    out.inode = static_cast<std::uint64_t>(st.st_ino);
    out.size = static_cast<std::int64_t>(st.st_size);
    out.modifiedNs = nanoseconds(st.st_mtim);
    out.changedNs = nanoseconds(st.st_ctim);
    out.regular = S_ISREG(st.st_mode);
    // Must follow the line that sets changedNs, which the check reads.
    out.settled = fileStampSettledAt(out, nanoseconds(now));
    return true;
}

KivaFileStamp fileStampOf(const std::filesystem::path& path) {
    KivaFileStamp stamp;
    if (!takeFileStamp(path, stamp)) return {};
    return stamp;
}
