#pragma once
// A small HTTP/1.1 GET over the project's own sockets, for the account call.
// Every step has a deadline (a stalled service cannot hang the caller) and
// replies are size-capped.

#include "platform/tcp_socket.hpp"

#include <mutex>
#include <string>

struct HttpResponse {
    int status = 0;
    std::string body;
};

enum class HttpGetResult {
    Ok,             // a complete response arrived (any status)
    ConnectFailed,  // the host did not resolve or did not accept
    Failed,         // sending, receiving, time-out, or a broken response
};

// Lets another thread cut a running call short: the call registers its
// socket here, and `cancel` shuts it down so a blocked receive returns at
// once. The lock keeps a shutdown off a socket that was already closed.
class HttpCancel {
public:
    void cancel();
    bool cancelled() const;
    // For the call itself: false (socket not taken) once cancelled.
    bool attach(TcpSocket socket);
    void detach();

private:
    mutable std::mutex mutex_;
    TcpSocket socket_ = kInvalidTcpSocket;
    bool cancelled_ = false;
};

// `target` is the path with its query, already percent-encoded. A cancelled
// call fails.
HttpGetResult httpGet(const std::string& host, int port, const std::string& target, const std::string& userAgent,
                      int timeoutMs, HttpResponse& out, HttpCancel* cancel = nullptr);
