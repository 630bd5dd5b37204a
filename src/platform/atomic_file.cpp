#include "platform/atomic_file.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {
std::atomic<unsigned> tempCounter{0};

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

void refuseRead(const std::filesystem::path& path, const std::string& why) {
    std::cerr << "Files: " << path.string() << " not read: " << why << "\n";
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
    if (!(st.st_mode & S_IWUSR)) {
        setError(error, "the file is read-only: " + path.string());
        return false;
    }
    mode = st.st_mode & 07777;
    return true;
}
}  // namespace

bool writeFileAtomic(const std::filesystem::path& path, std::string_view contents, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty()) {
        setError(error, "empty path");
        return false;
    }
    if (fs::is_directory(path, ec)) {
        setError(error, "a folder stands where the file should be: " + path.string());
        return false;
    }
    mode_t mode = 0644;
    if (!replacementMode(path, mode, error)) return false;
    fs::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(tempCounter.fetch_add(1));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, std::string("cannot create ") + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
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
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        setError(error, std::string("cannot flush ") + tmp.string() + ": " + std::strerror(errno));
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        setError(error, "cannot replace " + path.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool readFileToString(const std::filesystem::path& path, std::string& out, std::uintmax_t cap) {
    // Not blocking on open, so a named pipe with no writer is not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) refuseRead(path, std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        refuseRead(path, "not a regular file");
        return false;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > cap) {
        ::close(fd);
        refuseRead(path, std::to_string(st.st_size) + " bytes, over the " + std::to_string(cap) + " a file may have");
        return false;
    }
    std::string text;
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // One byte past the size seen, so a file that grew past the cap meanwhile is noticed.
    for (;;) {
        if (got == text.size()) {
            if (got > cap) break;
            text.resize(std::min<std::uintmax_t>(cap + 1, got + 4096));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int readError = errno;
            ::close(fd);
            refuseRead(path, std::strerror(readError));
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > cap) {
        refuseRead(path, "grew past the " + std::to_string(cap) + " bytes a file may have");
        return false;
    }
    text.resize(got);
    out = std::move(text);
    return true;
}

bool pathMayExist(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (ec) return ec != std::errc::no_such_file_or_directory;
    return std::filesystem::exists(st);
}
