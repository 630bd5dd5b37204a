/*
 * Saves and reads files through POSIX descriptors and reports failures as text instead of throwing
 * them on. saveTarget resolves links both for the save and for the landing queries, so the two
 * agree on where a file ends up. writeFileAtomic builds temporary names that tempOwner and
 * staleTemp later take apart, so the name's format has to change in all of them together. Both
 * readers share readRegularFile and differ only in the limit they pass.
 */
#include "platform/atomic_file.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {
// Shared by all saves in the process; the atomic step gives saves on different threads different
// temporary names.
std::atomic<unsigned> tempCounter{0};

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

void refuseRead(const std::filesystem::path& path, const std::string& why, std::string* reason) {
    if (reason)
        *reason = why;
    else
        std::cerr << "Files: " << path.string() << " not read: " << why << "\n";
}

constexpr std::string_view kTempMark = ".tmp";

// The process a temporary name "<file>.tmp<pid>_<n>" was made by, or 0 when
// the name is not one of ours.
pid_t tempOwner(std::string_view name, std::string_view file) {
    // For file "a.ini" the name "a.ini.tmp1234_7" leaves "1234_7" as rest, cut is 4 and the result
    // is 1234.
    if (file.empty() || !name.starts_with(file) || name.substr(file.size(), kTempMark.size()) != kTempMark) return 0;
    const std::string_view rest = name.substr(file.size() + kTempMark.size());
    const std::size_t cut = rest.find('_');
    // Both numbers must be present, and at most nine digits are taken for the process, so the
    // value stays within 999999999 and the conversion cannot overflow.
    if (cut == 0 || cut == std::string_view::npos || cut > 9 || cut + 1 == rest.size()) return 0;
    const auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(rest.substr(0, cut)) || !digits(rest.substr(cut + 1))) return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, cut))));
}

// A temporary file left by a save that was cut off: its process is gone.
// One of a live process (this one's other saves, another client on the same
// folder) may still be renamed into place.
bool staleTemp(const std::filesystem::directory_entry& entry, std::string_view file) {
    const std::string name = entry.path().filename().string();
    std::string_view base = file;
    if (base.empty()) {
        // With no file given, the last mark divides the name: "a.tmp.tmp12_0" has the base
        // "a.tmp". A name that starts with its only mark has no base and is left alone.
        const std::size_t mark = name.rfind(kTempMark);
        if (mark == std::string::npos || mark == 0) return false;
        base = std::string_view(name).substr(0, mark);
    }
    const pid_t owner = tempOwner(name, base);
    // Zero must not reach kill, where it would mean this process's whole group.
    if (owner <= 0 || owner == ::getpid()) return false;
    // Signal 0 only asks whether the process exists. A refusal for lack of permission means it
    // does, so only ESRCH counts as gone.
    if (::kill(owner, 0) == 0 || errno != ESRCH) return false;
    std::error_code ec;
    // is_regular_file follows links, so a link to a regular file has to be ruled out separately.
    return entry.is_regular_file(ec) && !entry.is_symlink(ec);
}

// The file a save lands in: a symbolic link is followed to its end, so the
// link stays and its target takes the new text.
std::filesystem::path saveTarget(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    fs::path at = path;
    // The bound ends a ring of links; the path reached by then is returned.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec)) || ec) return at;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) return at;
        // A relative link is read from the link's own folder: "/a/link" pointing to "../b/f" leads
        // to "/a/../b/f".
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at;
}

// The mode a replacement takes: the old file's when there is one.
bool replacementMode(const std::filesystem::path& path, mode_t& mode, std::string* error) {
    mode = 0644;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true;
    if (!S_ISREG(st.st_mode)) {
        setError(error, "not a regular file: " + path.string());
        return false;
    }
    // Renaming over a file needs rights to the folder, not to the file, so without this test a
    // read-only file would be replaced.
    if (!(st.st_mode & S_IWUSR)) {
        setError(error, "the file is read-only: " + path.string());
        return false;
    }
    // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
    mode = st.st_mode & 07777;
    return true;
}
}  // namespace

std::filesystem::path saveLandingPath(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path target = saveTarget(path);
    // weakly_canonical also takes a path whose last parts do not exist yet, as for a first save.
    std::filesystem::path landing = std::filesystem::weakly_canonical(target, ec);
    return ec ? target.lexically_normal() : landing;
}

bool saveLandsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path inside = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    const std::filesystem::path landing = saveLandingPath(path);
    auto at = landing.begin();
    for (const std::filesystem::path& part : inside) {
        if (part.empty()) continue;  // a trailing separator
        // Whole path parts are compared, so "/data/saves2/x" is not inside "/data/saves", though
        // the text begins the same.
        if (at == landing.end() || *at != part) return false;
        ++at;
    }
    // Something must remain after the folder's parts; the folder itself is not inside itself.
    return at != landing.end();
}

void removeStaleSaveTemps(const std::filesystem::path& folder, std::string_view file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (staleTemp(*it, file)) {
            // A separate error code, so one file that cannot be removed does not end the sweep.
            std::error_code removeEc;
            fs::remove(it->path(), removeEc);
        }
}

// The setting holds for the whole process; a write past the limit then fails with EFBIG, which the
// write loop below reports.
void failWritesPastTheFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

bool writeFileAtomic(const std::filesystem::path& linkOrFile, std::string_view contents, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (linkOrFile.empty()) {
        setError(error, "empty path");
        return false;
    }
    const fs::path path = saveTarget(linkOrFile);
    if (fs::is_directory(path, ec)) {
        setError(error, "a folder stands where the file should be: " + path.string());
        return false;
    }
    mode_t mode = 0644;
    if (!replacementMode(path, mode, error)) return false;
    // A bare file name has an empty parent path, which could not be listed, so "." stands in for
    // it.
    removeStaleSaveTemps(path.parent_path().empty() ? fs::path(".") : path.parent_path(), path.filename().string());
    fs::path tmp = path;
    // The temporary file is in the target's own folder because a rename cannot cross file systems.
    tmp += std::string(kTempMark) + std::to_string(::getpid()) + "_" + std::to_string(tempCounter.fetch_add(1));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, std::string("cannot create ") + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    // The mode given to open is narrowed by the process's umask; fchmod is not. It runs before the
    // first byte is written, so the contents of a private file do not lie under the wider mode.
    if (mode != 0644 && ::fchmod(fd, mode) != 0) {
        setError(error, std::string("cannot set the mode of ") + tmp.string() + ": " + std::strerror(errno));
        ::close(fd);
        fs::remove(tmp, ec);
        return false;
    }
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, std::string("cannot write ") + tmp.string() + ": " + std::strerror(errno));
            ::close(fd);
            fs::remove(tmp, ec);
            return false;
        }
        // A write may take only part of the data; the loop goes on from the first byte not yet
        // written.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        setError(error, std::string("cannot flush ") + tmp.string() + ": " + std::strerror(errno));
        fs::remove(tmp, ec);
        return false;
    }
    // The rename follows the flush, since the name could otherwise point at data not yet on disk
    // after a crash. It replaces the old file in one step, so a reader opens either the old text
    // or the whole new one.
    fs::rename(tmp, path, ec);
    if (ec) {
        setError(error, "cannot replace " + path.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

namespace {

// A regular file of at most `cap` bytes: its first `limit` bytes, all of it
// when it is shorter.
bool readRegularFile(const std::filesystem::path& path, std::string& out, std::uintmax_t cap, std::uintmax_t limit,
                     std::string* reason) {
    // Not blocking on open, so a named pipe with no writer is not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file, or a path leading through something that is no folder, is an ordinary
        // answer: it prints nothing, but a given reason is still filled.
        if (errno != ENOENT && errno != ENOTDIR)
            refuseRead(path, std::strerror(errno), reason);
        else if (reason)
            *reason = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // The open descriptor is examined, not the path, so the file judged is the one read even if
    // the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        refuseRead(path, "not a regular file", reason);
        return false;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > cap) {
        ::close(fd);
        refuseRead(path, std::to_string(st.st_size) + " bytes, over the " + std::to_string(cap) + " a file may have",
                   reason);
        return false;
    }
    std::string text;
    text.resize(static_cast<std::size_t>(std::min(static_cast<std::uintmax_t>(st.st_size), limit)));
    std::size_t got = 0;
    // One byte past the size seen, so a file that grew past the cap meanwhile is noticed.
    for (;;) {
        if (got == text.size()) {
            // Past this test got is below limit and at most cap, so the resize always adds at
            // least one byte and read is not asked for zero bytes, which would look like the end
            // of the file. A 100-byte file under the default cap grows the buffer to 4196 and the
            // next read returns 0. With a limit of 16 the loop stops at 16 without another read.
            if (got >= limit || got > cap) break;
            text.resize(std::min<std::uintmax_t>({cap + 1, got + 4096, limit}));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Kept before close, which may change errno.
            const int readError = errno;
            ::close(fd);
            refuseRead(path, std::strerror(readError), reason);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > cap) {
        refuseRead(path, "grew past the " + std::to_string(cap) + " bytes a file may have", reason);
        return false;
    }
    // Cuts off the unused room; out is assigned only now, so a failed read leaves the caller's
    // text as it was.
    text.resize(got);
    out = std::move(text);
    return true;
}

}  // namespace

bool readFileToString(const std::filesystem::path& path, std::string& out, std::uintmax_t cap, std::string* reason) {
    // The largest possible limit leaves cap as the only bound.
    return readRegularFile(path, out, cap, std::numeric_limits<std::uintmax_t>::max(), reason);
}

bool readFileHead(const std::filesystem::path& path, std::string& out, std::uintmax_t limit, std::uintmax_t cap,
                  std::string* reason) {
    // The cap still applies to the whole file: one larger than cap is refused even when only its
    // first bytes are wanted.
    return readRegularFile(path, out, cap, limit, reason);
}

bool pathMayExist(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    // Permission denied on a folder along the way therefore gives true.
    if (ec) return ec != std::errc::no_such_file_or_directory;
    return std::filesystem::exists(st);
}
