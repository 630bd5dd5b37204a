#pragma once
// The account web service on 127.0.0.1, port 80 by default (tests that bind
// it hold a CTest resource lock). Answers every GET with the configured
// response and records the request targets.

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavri::test {

struct AccountPeerResponse {
    int status = 200;
    std::string body = "-OK";
    int delayMs = 0;        // before answering
    bool truncate = false;  // announce more body than is sent, then close
    bool chunked = false;
    bool stall = false;     // never answer; hold the connection
    bool keepOpen = false;  // answer, then hold the connection
};

class AccountPeer {
public:
    explicit AccountPeer(int port = 80);
    ~AccountPeer();
    AccountPeer(const AccountPeer&) = delete;
    AccountPeer& operator=(const AccountPeer&) = delete;

    bool listening() const { return listener_ >= 0; }
    int port() const { return port_; }
    void setResponse(AccountPeerResponse response);
    // Serves "-OK" with the given characters for this account and password,
    // "-ERR Wrong password" otherwise (used by the hand-run peer tool).
    void setAccount(const std::string& account, const std::string& password, const std::string& characterItems);
    // Request heads in arrival order (request line and headers).
    std::vector<std::string> requests() const;

private:
    void run();
    void serve(int socket);

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    bool stopping_ = false;
    std::vector<int> open_;
    AccountPeerResponse response_;
    std::string account_, password_, items_;
    bool useAccount_ = false;
    std::vector<std::string> requests_;
};

// The decoded value of a query key in a request target ("" when absent).
std::string queryValue(const std::string& requestHead, const std::string& key);

}  // namespace tavri::test
