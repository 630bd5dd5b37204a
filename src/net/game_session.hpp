#pragma once
// One connection to a game server. The socket and its lock are the
// session's own: every send and receive goes through the operations below,
// which take the lock, so the main thread, the two workers and the login and
// reconnect jobs never interleave their frames.

#include "platform/tcp_socket.hpp"
#include "net/wire_constants.hpp"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

struct KivaLoginFields;

enum class KivaSessionStatus : std::uint8_t {
    ok,
    closed,         // no connection: never opened, or already closed
    sendFailed,     // the frame did not go out whole; the connection is closed
    receiveFailed,  // no reply, a time-out, a short or undecodable frame; the connection is closed
    held,           // not sent: the session is held for the quit; the connection stays
};

struct KivaSessionReceive {
    KivaSessionStatus status = KivaSessionStatus::closed;
    int bytes = 0;  // plain length of the received frame (0 when none came)
};

class KivaGameSession {
public:
    KivaGameSession() = default;
    KivaGameSession(KivaGameSession&& other) noexcept;
    KivaGameSession& operator=(KivaGameSession&& other) noexcept;
    KivaGameSession(const KivaGameSession&) = delete;
    KivaGameSession& operator=(const KivaGameSession&) = delete;
    ~KivaGameSession();

    // How long each receive waits; tests shorten it.
    int replyTimeoutMs = kReplyTimeoutMs;
    // How long the quit request waits (never longer than the above); tests
    // shorten it too.
    int quitTimeoutMs = kQuitReplyTimeoutMs;

    bool isOpen() const { return socket.load() != kInvalidTcpSocket; }
    // The key of the login handshake (0 while none).
    std::uint32_t sessionKey() const;

    // The interface thread: while it waits for the session, the workers'
    // requests wait behind it, so a player's action waits at most for the
    // one exchange already on the wire. Called on that thread.
    void markFrontThread() { frontThread.store(std::this_thread::get_id()); }

    // While the character is on his way out, nothing but the quit goes out:
    // a request already on the wire runs on to its reply, any other is
    // refused unsent (status `held`) and the interface thread does not wait.
    void holdForQuit(bool on) { heldForQuit.store(on); }
    bool isHeldForQuit() const { return heldForQuit.load(); }
    // Requests of the interface thread refused so far while held.
    int frontRequestsHeld() const { return frontHeld.load(); }
    // Whether the calling thread's last request was refused unsent.
    static bool lastRequestHeld();

    // Takes over a connected socket, closing any connection held before.
    void adoptConnection(TcpSocket connected, std::uint32_t key);

    // Sends one line as one keyed frame. A frame that does not go out whole
    // closes the connection: the server would wait for the rest.
    [[nodiscard]] KivaSessionStatus sendLineLocked(std::string_view line);

    // Sends one line and reads its one reply frame into `buffer` under a
    // single hold of the lock, so no other request's frame comes between. A
    // failed send, or a reply of fewer than `minReplyBytes` plain bytes,
    // closes the connection, so a late reply never pairs with the next
    // request. `timeoutMs` below 0 waits `replyTimeoutMs`.
    [[nodiscard]] KivaSessionReceive exchangeLine(std::string_view line, char* buffer, int capacity, int minReplyBytes,
                                                  int timeoutMs = -1);

    void closeConnection();

    // Ends both directions of the socket without taking the lock, so that a
    // request blocked in its receive on another thread returns at once; that
    // request then closes the connection itself.
    void abortIo();

    // Login handshake (see login.hpp).
    std::string connectAndLogin(const std::string& host, int port, const std::string& characterName,
                                const std::string& password, KivaLoginFields& outFields, unsigned connectTimeoutMs);

private:
    // The handshake's own steps; neither closes on failure (the login does).
    // Framed: one server frame decoded; raw: one receive as it comes.
    KivaSessionReceive recvFrameLocked(char* buffer, int capacity, bool framed);
    KivaSessionReceive recvFrameTimed(char* buffer, int capacity) { return recvFrameLocked(buffer, capacity, true); }
    KivaSessionStatus sendBytes(const void* data, int length);
    void setSessionKey(std::uint32_t key);
    KivaSessionStatus sendLineHeld(std::string_view line);
    void closeHeld();

    // Atomic so that another thread may read it to abort a blocked receive
    // (`abortIo`) or to test whether the session is open.
    std::atomic<int> socket{kInvalidTcpSocket};
    std::uint32_t key = 0;
    mutable std::mutex lock;
    // The lock for one send or exchange, the front thread first.
    std::unique_lock<std::mutex> takeTurn();
    std::atomic<std::thread::id> frontThread{};
    std::atomic<int> frontWaiting{0};
    std::atomic<bool> heldForQuit{false};
    std::atomic<int> frontHeld{0};
    // Notes a refusal for the calling thread; true when held.
    bool refuseHeld();
};
