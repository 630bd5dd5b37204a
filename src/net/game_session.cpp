#include "net/game_session.hpp"

#include "net/framing.hpp"

using tavri::platform::kInvalidTcpSocket;

KivaGameSession::KivaGameSession(KivaGameSession&& other) noexcept {
    std::lock_guard<std::recursive_mutex> guard(other.lock);
    socket.store(other.socket.exchange(kInvalidTcpSocket));
    sessionKey = other.sessionKey;
    other.sessionKey = 0;
    replyTimeoutMs = other.replyTimeoutMs;
}

KivaGameSession& KivaGameSession::operator=(KivaGameSession&& other) noexcept {
    if (this == &other) return *this;
    closeConnection();
    std::scoped_lock guard(lock, other.lock);
    socket.store(other.socket.exchange(kInvalidTcpSocket));
    sessionKey = other.sessionKey;
    other.sessionKey = 0;
    replyTimeoutMs = other.replyTimeoutMs;
    return *this;
}

KivaGameSession::~KivaGameSession() {
    closeConnection();
}

int KivaGameSession::recvFrameLocked(char* buffer, int capacity, int flags, bool framed) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return recvFrame(socket.load(), buffer, capacity, flags, framed, replyTimeoutMs);
}

int KivaGameSession::recvFrameTimed(char* buffer, int capacity, int flags) {
    return recvFrameLocked(buffer, capacity, flags, true);
}

int KivaGameSession::sendLineLocked(const char* text, int length, int flags) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    const int fd = socket.load();
    if (fd == kInvalidTcpSocket) return -1;
    return sendSetDxLine(fd, text, length, flags, sessionKey);
}

void KivaGameSession::closeConnection() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    const int fd = socket.exchange(kInvalidTcpSocket);
    if (fd != kInvalidTcpSocket) tavri::platform::tcpClose(fd);
    sessionKey = 0;
}

void KivaGameSession::abortIo() {
    tavri::platform::tcpShutdown(socket.load());
}
