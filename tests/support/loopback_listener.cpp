/*
 * Opens IPv4 listeners on the loopback address, takes connections from them and reads request
 * heads. A test peer listens, then accepts, then reads, and each socket handed out is the caller's
 * to close.
 */
#include "support/loopback_listener.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

bool tcpListenLoopback(int port, TcpSocket& outListener, int& outPort) {
    outListener = kInvalidTcpSocket;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return false;
    }
    // With port 0 the system picks the number at bind, so it has to be read back from the socket.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    outPort = ntohs(addr.sin_port);
    outListener = fd;
    return true;
}

int refusingLoopbackPort() {
    TcpSocket listener = kInvalidTcpSocket;
    int port = 0;
    if (!tcpListenLoopback(0, listener, port)) return 0;
    tcpClose(listener);
    return port;
}

bool tcpAccept(TcpSocket listener, int timeoutMs, TcpSocket& outSocket) {
    outSocket = kInvalidTcpSocket;
    pollfd p{listener, POLLIN, 0};
    int ready;
    // Each restart after a signal waits the full timeoutMs again.
    do {
        ready = ::poll(&p, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return false;
    int fd;
    do {
        fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    tcpSetNoDelay(fd);
    outSocket = fd;
    return true;
}

std::string readRequestHead(TcpSocket socket, int timeoutMs) {
    std::string head;
    char buffer[1024];
    // The whole text is searched after each piece, so a blank line split between two reads is
    // still found. Bytes behind it that came in the same read stay in the result.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const long n = tcpRecvSome(socket, buffer, sizeof buffer, timeoutMs);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    return head;
}
