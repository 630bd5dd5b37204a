/*
 * Blocking TCP over POSIX sockets, with connect and receive time limits kept by poll. tcpConnect
 * resolves a host and tries its addresses in turn until one accepts; the caller then owns the
 * descriptor and ends it with tcpClose. Receives wait for the socket to become readable before
 * reading, and the exact read repeats them against one deadline on the steadyMs clock. Sends do
 * not poll; tcpSetSendTimeout limits how long they block.
 */
#include "platform/tcp_socket.hpp"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool setBlocking(int fd, bool blocking) {
    int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0) return false;
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return ::fcntl(fd, F_SETFL, flags) == 0;
}

// Waits for `events` on `fd`; true when they arrived in time.
bool waitFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    // The end time is fixed once, so a wait resumed after a signal gets only what is left: of 500
    // ms, a signal at 200 leaves 300. A negative timeout waits without limit.
    std::int64_t deadline = timeoutMs < 0 ? -1 : steadyMs() + timeoutMs;
    for (;;) {
        int wait = -1;
        if (deadline >= 0) {
            std::int64_t left = deadline - steadyMs();
            wait = left > 0 ? static_cast<int>(left) : 0;
        }
        int r = ::poll(&p, 1, wait);
        // Also true for an error or hang-up, which poll reports unasked; the caller's next socket
        // call finds out which.
        if (r > 0) return true;
        if (r == 0) return false;
        if (errno != EINTR) return false;
    }
}

bool connectOne(const addrinfo* ai, unsigned timeoutMs, int& out) {
    int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) return false;
    // Zero means a plain blocking connect, limited only by the system's own time-out.
    if (timeoutMs == 0) {
        int r;
        do {
            r = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
        } while (r != 0 && errno == EINTR);
        if (r != 0) {
            ::close(fd);
            return false;
        }
        out = fd;
        return true;
    }
    if (!setBlocking(fd, false)) {
        ::close(fd);
        return false;
    }
    int r = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
    if (r != 0) {
        // After either of these errors the attempt goes on in the background, so it is waited for
        // rather than given up.
        if (errno != EINPROGRESS && errno != EINTR) {
            ::close(fd);
            return false;
        }
        if (!waitFor(fd, POLLOUT, static_cast<int>(timeoutMs))) {
            ::close(fd);
            return false;
        }
        // A failed attempt makes the socket writable too; SO_ERROR tells the two apart, with 0 for
        // a made connection.
        int soError = 0;
        socklen_t len = sizeof soError;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0) {
            ::close(fd);
            return false;
        }
    }
    // The send and receive calls expect a blocking socket: on a non-blocking one a full send
    // buffer would count as a failure.
    if (!setBlocking(fd, true)) {
        ::close(fd);
        return false;
    }
    out = fd;
    return true;
}

}  // namespace

// Unaffected by changes to the system's date. The origin is arbitrary, so values only mean
// something against each other.
std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TcpConnectStatus tcpConnect(const std::string& host, int port, unsigned timeoutMs, TcpSocket& out) {
    out = kInvalidTcpSocket;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* list = nullptr;
    std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0 || list == nullptr) {
        if (list) ::freeaddrinfo(list);
        return TcpConnectStatus::ResolveFailed;
    }
    TcpConnectStatus status = TcpConnectStatus::ConnectFailed;
    // The time limit applies to each address by itself: three silent addresses at 1000 ms take
    // about three seconds.
    for (const addrinfo* ai = list; ai != nullptr; ai = ai->ai_next) {
        int fd = -1;
        if (connectOne(ai, timeoutMs, fd)) {
            tcpSetNoDelay(fd);
            out = fd;
            status = TcpConnectStatus::Connected;
            break;
        }
    }
    ::freeaddrinfo(list);
    return status;
}

long tcpSendSome(TcpSocket socket, const void* data, std::size_t length) {
    for (;;) {
        // Without MSG_NOSIGNAL, sending to a connection the peer has closed raises SIGPIPE, which
        // by default ends the process.
        ssize_t r = ::send(socket, data, length, MSG_NOSIGNAL);
        if (r >= 0) return static_cast<long>(r);
        if (errno != EINTR) return -1;
    }
}

long tcpSendAll(TcpSocket socket, const void* data, std::size_t length) {
    const char* p = static_cast<const char*>(data);
    std::size_t sent = 0;
    while (sent < length) {
        long r = tcpSendSome(socket, p + sent, length - sent);
        // An error gives -1 even when earlier bytes have gone out, so the caller cannot tell how
        // many arrived.
        if (r < 0) return -1;
        if (r == 0) break;
        sent += static_cast<std::size_t>(r);
    }
    return static_cast<long>(sent);
}

// Returns 0 when the peer has closed its side, and -1 for a time-out and an error alike.
long tcpRecvSome(TcpSocket socket, void* buffer, std::size_t capacity, int timeoutMs) {
    if (socket < 0) return -1;
    if (!waitFor(socket, POLLIN, timeoutMs)) return -1;
    for (;;) {
        ssize_t r = ::recv(socket, buffer, capacity, 0);
        if (r >= 0) return static_cast<long>(r);
        if (errno != EINTR) return -1;
    }
}

// deadlineMs is a point on the steadyMs clock, not a duration; negative means none. After false,
// bytes already read are gone from the stream.
bool tcpRecvExact(TcpSocket socket, void* buffer, std::size_t length, std::int64_t deadlineMs) {
    char* p = static_cast<char*>(buffer);
    std::size_t got = 0;
    while (got < length) {
        int wait = -1;
        if (deadlineMs >= 0) {
            std::int64_t left = deadlineMs - steadyMs();
            if (left <= 0) return false;
            wait = static_cast<int>(left);
        }
        long r = tcpRecvSome(socket, p + got, length - got, wait);
        if (r <= 0) return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

bool tcpLocalIpv4(TcpSocket socket, std::uint8_t out[4]) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    if (socket < 0 || ::getsockname(socket, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        addr.sin_family != AF_INET) {
        std::memset(out, 0, 4);
        return false;
    }
    std::memcpy(out, &addr.sin_addr.s_addr, 4);
    return true;
}

void tcpSetSendTimeout(TcpSocket socket, int timeoutMs) {
    timeval tv{};
    // 1500 ms becomes 1 s and 500000 microseconds; zero sets no limit.
    tv.tv_sec = timeoutMs / 1000;
    tv.tv_usec = (timeoutMs % 1000) * 1000;
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

void tcpSetNoDelay(TcpSocket socket) {
    int one = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void tcpShutdown(TcpSocket socket) {
    // Wakes a blocked receive but keeps the descriptor taken, so tcpClose is still needed.
    if (socket >= 0) ::shutdown(socket, SHUT_RDWR);
}

void tcpClose(TcpSocket socket) {
    if (socket >= 0) ::close(socket);
}
