#pragma once
// One connection to a game server. Every send and receive goes through the
// locked operations below, so the main thread, the two workers and the login
// and reconnect jobs never interleave their frames.

#include "platform/tcp_socket.hpp"
#include "net/wire_constants.hpp"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

struct KivaLoginFields;

class KivaGameSession {
public:
    KivaGameSession() = default;
    KivaGameSession(KivaGameSession&& other) noexcept;
    KivaGameSession& operator=(KivaGameSession&& other) noexcept;
    KivaGameSession(const KivaGameSession&) = delete;
    KivaGameSession& operator=(const KivaGameSession&) = delete;
    ~KivaGameSession();

    // Atomic so that another thread may read it to abort a blocked receive
    // (`abortIo`) or to test whether the session is open.
    std::atomic<int> socket{tavri::platform::kInvalidTcpSocket};
    std::uint32_t sessionKey = 0;
    std::recursive_mutex lock;
    // How long each receive waits; tests shorten it.
    int replyTimeoutMs = kReplyTimeoutMs;

    bool isOpen() const { return socket.load() != tavri::platform::kInvalidTcpSocket; }

    int recvFrameLocked(char* buffer, int capacity, int flags, bool framed);
    int recvFrameTimed(char* buffer, int capacity, int flags);
    int sendLineLocked(const char* text, int length, int flags);
    void closeConnection();

    // Ends both directions of the socket without taking the lock, so that a
    // request blocked in its receive on another thread returns at once; that
    // request then closes the connection itself.
    void abortIo();

    // Login handshake (see login.hpp).
    std::string connectAndLogin(const std::string& host, int port, const std::string& characterName,
                                const std::string& password, KivaLoginFields& outFields,
                                unsigned connectTimeoutMs);
};
