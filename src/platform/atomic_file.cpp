#include "platform/atomic_file.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {
std::atomic<unsigned> tempCounter{0};

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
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
    fs::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(tempCounter.fetch_add(1));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, std::string("cannot create ") + tmp.string() + ": " + std::strerror(errno));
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

bool readFileToString(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(ss).str();
    return true;
}
