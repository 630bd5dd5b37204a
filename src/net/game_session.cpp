/*
 * Owns one server connection and lets one thread at a time use it. A request first gets its turn
 * through takeTurn, which favours the interface thread and refuses requests during the quit hold,
 * then sends its frame and, for an exchange, reads the reply under the same lock. A failed request
 * closes the socket and clears the key, so later ones report `closed` until a new connection is
 * adopted.
 */
#include "net/game_session.hpp"

#include "net/framing.hpp"

#include <cerrno>
#include <chrono>

// Only the connection, its key and the time-outs move; the front thread mark, the quit hold and
// the counters start fresh. The source ends up closed with key 0, so its destructor does not close
// the moved socket.
KivaGameSession::KivaGameSession(KivaGameSession&& other) noexcept {
    std::lock_guard<std::mutex> guard(other.lock);
    socket.store(other.socket.exchange(kInvalidTcpSocket));
    key = other.key;
    other.key = 0;
    replyTimeoutMs = other.replyTimeoutMs;
    quitTimeoutMs = other.quitTimeoutMs;
}

KivaGameSession& KivaGameSession::operator=(KivaGameSession&& other) noexcept {
    if (this == &other) return *this;
    // Has to come before the double lock below, because closeConnection takes this same
    // non-recursive mutex.
    closeConnection();
    std::scoped_lock guard(lock, other.lock);
    socket.store(other.socket.exchange(kInvalidTcpSocket));
    key = other.key;
    other.key = 0;
    replyTimeoutMs = other.replyTimeoutMs;
    quitTimeoutMs = other.quitTimeoutMs;
    return *this;
}

KivaGameSession::~KivaGameSession() { closeConnection(); }

std::uint32_t KivaGameSession::sessionKey() const {
    std::lock_guard<std::mutex> guard(lock);
    return key;
}

void KivaGameSession::setSessionKey(std::uint32_t newKey) {
    std::lock_guard<std::mutex> guard(lock);
    key = newKey;
}

void KivaGameSession::adoptConnection(TcpSocket connected, std::uint32_t newKey) {
    std::lock_guard<std::mutex> guard(lock);
    // Also zeroes the key, so the new key must be stored after it.
    closeHeld();
    socket.store(connected);
    key = newKey;
}

// Leaves the connection open on failure. It takes the lock directly, not through takeTurn, so the
// quit hold does not refuse it.
KivaSessionReceive KivaGameSession::recvFrameLocked(char* buffer, int capacity, bool framed) {
    std::lock_guard<std::mutex> guard(lock);
    KivaSessionReceive result;
    result.bytes = recvFrame(socket.load(), buffer, capacity, 0, framed, replyTimeoutMs);
    result.status = result.bytes > 0 ? KivaSessionStatus::ok : KivaSessionStatus::receiveFailed;
    return result;
}

KivaSessionStatus KivaGameSession::sendBytes(const void* data, int length) {
    std::lock_guard<std::mutex> guard(lock);
    const int fd = socket.load();
    if (fd == kInvalidTcpSocket) return KivaSessionStatus::closed;
    return sendAllTcp(fd, data, length, 0) == length ? KivaSessionStatus::ok : KivaSessionStatus::sendFailed;
}

// The caller must already own the lock. Success means header and text both went out: a 20-byte
// line must report 32 bytes.
KivaSessionStatus KivaGameSession::sendLineHeld(std::string_view line) {
    const int fd = socket.load();
    if (fd == kInvalidTcpSocket) return KivaSessionStatus::closed;
    const int length = static_cast<int>(line.size());
    if (sendSetDxLine(fd, line.data(), length, 0, key) == length + kSetDxLineHeaderSize) return KivaSessionStatus::ok;
    // The caller may still log errno; closing must not change it.
    const int sendErrno = errno;
    closeHeld();
    errno = sendErrno;
    return KivaSessionStatus::sendFailed;
}

namespace {

// Per thread, so a worker's refusal does not show up as the interface thread's.
thread_local bool lastHeld = false;

}  // namespace

bool KivaGameSession::lastRequestHeld() { return lastHeld; }

bool KivaGameSession::refuseHeld() {
    lastHeld = heldForQuit.load();
    if (lastHeld && std::this_thread::get_id() == frontThread.load()) frontHeld.fetch_add(1);
    return lastHeld;
}

// Returns the lock owned when the request may go out and unowned when it is refused, so callers
// must test owns_lock before they touch the socket. Until markFrontThread is called, no running
// thread matches the stored id and all take the worker path.
std::unique_lock<std::mutex> KivaGameSession::takeTurn() {
    std::unique_lock<std::mutex> guard(lock, std::defer_lock);
    // Held, the interface thread never waits for the request on the wire.
    if (refuseHeld()) return guard;
    if (std::this_thread::get_id() == frontThread.load()) {
        // Raised before blocking, so workers polling below stop trying for the lock while this
        // thread waits.
        frontWaiting.fetch_add(1);
        guard.lock();
        frontWaiting.fetch_sub(1);
    } else {
        // A worker asks for the lock only while the front thread does not
        // wait: std::mutex hands it to any waiter, and the front one would
        // queue behind every worker request that came first.
        while (frontWaiting.load() > 0 || !guard.try_lock()) {
            if (heldForQuit.load()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // A request that waited behind the one on the wire goes out only if the
    // quit has not come meanwhile.
    if (refuseHeld() && guard.owns_lock()) guard.unlock();
    return guard;
}

KivaSessionStatus KivaGameSession::sendLineLocked(std::string_view line) {
    const std::unique_lock<std::mutex> guard = takeTurn();
    if (!guard.owns_lock()) return KivaSessionStatus::held;
    return sendLineHeld(line);
}

KivaSessionReceive KivaGameSession::exchangeLine(std::string_view line, char* buffer, int capacity, int minReplyBytes,
                                                 int timeoutMs) {
    const std::unique_lock<std::mutex> guard = takeTurn();
    KivaSessionReceive result;
    if (!guard.owns_lock()) {
        result.status = KivaSessionStatus::held;
        return result;
    }
    result.status = sendLineHeld(line);
    if (result.status != KivaSessionStatus::ok) return result;
    result.bytes = recvFrame(socket.load(), buffer, capacity, 0, true, timeoutMs < 0 ? replyTimeoutMs : timeoutMs);
    // With a minimum of 3, a 2-byte reply closes the connection, and `bytes` still says 2. A
    // minimum of 0 would let a time-out pass as `ok`.
    if (result.bytes < minReplyBytes) {
        closeHeld();
        result.status = KivaSessionStatus::receiveFailed;
    }
    return result;
}

// Needs the lock held. The exchange empties `socket` as it reads it, so a second call finds
// nothing to close.
void KivaGameSession::closeHeld() {
    const int fd = socket.exchange(kInvalidTcpSocket);
    if (fd != kInvalidTcpSocket) tcpClose(fd);
    key = 0;
}

void KivaGameSession::closeConnection() {
    std::lock_guard<std::mutex> guard(lock);
    closeHeld();
}

// Shuts down without clearing `socket`, so the blocked request can still find the descriptor and
// close it.
void KivaGameSession::abortIo() { tcpShutdown(socket.load()); }
