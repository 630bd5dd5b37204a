/*
 * Plays the account web service for tests: a small HTTP server on the loopback address with one
 * worker thread. The constructor opens the listener and starts run(), which accepts connections
 * one after another and passes each to serve() to read the request head, record it and answer. A
 * mutex guards the configured answer, the recorded heads and the list of open sockets, since the
 * test's thread uses them too. Destruction must first wake the worker by shutting the sockets
 * down, then join it, and only then close the listener.
 */
#include "support/account_peer.hpp"

#include "platform/tcp_socket.hpp"
#include "support/loopback_listener.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace tavri::test {

AccountPeer::AccountPeer(int port) {
    if (!tcpListenLoopback(port, listener_, port_)) return;
    // The thread starts last because run() reads listener_ without the lock. If listening failed,
    // there is no thread to join later.
    thread_ = std::thread([this] { run(); });
}

AccountPeer::~AccountPeer() {
    {
        // The flag and the shutdowns share one lock. A connection is then either already in open_
        // and gets shut down, or is seen by run() after stopping_ was set and closed there.
        std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = true;
        for (int s : open_) tcpShutdown(s);
    }
    tcpShutdown(listener_);
    if (thread_.joinable()) thread_.join();
    // Closing waits for the join, because the worker may still be using the socket and a closed
    // number can be given out again.
    tcpClose(listener_);
}

void AccountPeer::setResponse(AccountPeerResponse response) {
    std::lock_guard<std::mutex> guard(mutex_);
    response_ = std::move(response);
    // The last setter called wins: this one turns the account check off, setAccount turns it on.
    useAccount_ = false;
}

void AccountPeer::setAccount(const std::string& account, const std::string& password, const std::string& items) {
    std::lock_guard<std::mutex> guard(mutex_);
    account_ = account;
    password_ = password;
    items_ = items;
    useAccount_ = true;
}

std::vector<std::string> AccountPeer::requests() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return requests_;
}

void AccountPeer::run() {
    // One connection at a time: the client makes one call per job.
    for (;;) {
        int socket = -1;
        // A failed accept ends the thread. The destructor relies on this when it shuts the
        // listener down.
        if (!tcpAccept(listener_, -1, socket)) return;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            if (stopping_) {
                tcpClose(socket);
                return;
            }
            open_.push_back(socket);
        }
        // Runs without the lock, so that a held connection blocks neither the setters nor the
        // destructor.
        serve(socket);
        {
            std::lock_guard<std::mutex> guard(mutex_);
            // The socket leaves the list before it is closed, so the destructor cannot shut down a
            // number that already belongs to something else.
            open_.erase(std::find(open_.begin(), open_.end(), socket));
        }
        tcpClose(socket);
    }
}

void AccountPeer::serve(int socket) {
    std::string head;
    char buffer[2048];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const long n = tcpRecvSome(socket, buffer, sizeof buffer, 5000);
        // A timeout, an error or a client that closes early ends the call with nothing recorded or
        // answered.
        if (n <= 0) return;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    AccountPeerResponse response;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        requests_.push_back(head.substr(0, head.find("\r\n\r\n")));
        // The answer is copied under the lock, so a change made during a delay affects only later
        // requests.
        response = response_;
        if (useAccount_) {
            const bool good = queryValue(head, "AccName") == account_ && queryValue(head, "AccPassword") == password_;
            // Starts from the defaults, so a delay or flag left by setResponse does not affect
            // account answers.
            response = AccountPeerResponse{};
            response.body = good ? "-OK" + items_ : "-ERR Wrong password";
        }
    }
    if (response.stall) {
        // Hold the connection until the client gives up or the peer stops.
        tcpRecvSome(socket, buffer, sizeof buffer, 30000);
        return;
    }
    if (response.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(response.delayMs));
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " Status\r\nContent-Type: text/plain\r\n";
    if (response.chunked) {
        out += "Transfer-Encoding: chunked\r\n\r\n";
        const std::size_t half = response.body.size() / 2;
        for (const std::string& part : {response.body.substr(0, half), response.body.substr(half)}) {
            // An empty chunk would mean the end of the body. For a one-byte body the first half is
            // empty and has to be skipped.
            if (part.empty()) continue;
            char size[sizeof(std::size_t) * 2 + 3];  // every hex digit of a size, CR LF and the end
            std::snprintf(size, sizeof size, "%zx\r\n", part.size());
            out += size + part + "\r\n";
        }
        out += "0\r\n\r\n";
    } else {
        // With truncate, the three bytes of "-OK" are announced as 103, so the client waits for
        // data that never comes.
        const std::size_t announced = response.body.size() + (response.truncate ? 100 : 0);
        out += "Content-Length: " + std::to_string(announced) + "\r\nConnection: close\r\n\r\n" + response.body;
    }
    tcpSendAll(socket, out.data(), out.size());
    if (response.keepOpen) tcpRecvSome(socket, buffer, sizeof buffer, 30000);
}

// Takes the text between the first "?" of the request line and the next space, and returns the
// first pair whose key matches undecoded. From "GET /a?x=1&y=a%20b HTTP/1.1" the key y gives "a
// b".
std::string queryValue(const std::string& requestHead, const std::string& key) {
    const std::size_t lineEnd = requestHead.find("\r\n");
    const std::string line = requestHead.substr(0, lineEnd);
    const std::size_t q = line.find('?');
    if (q == std::string::npos) return {};
    std::string query = line.substr(q + 1, line.find(' ', q) - q - 1);
    std::size_t at = 0;
    while (at <= query.size()) {
        const std::size_t amp = query.find('&', at);
        const std::string pair = query.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
        const std::size_t eq = pair.find('=');
        if (eq != std::string::npos && pair.substr(0, eq) == key) {
            std::string value;
            const std::string raw = pair.substr(eq + 1);
            for (std::size_t i = 0; i < raw.size(); ++i) {
                auto hex = [](char c) {
                    return c >= '0' && c <= '9'
                               ? c - '0'
                               : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1));
                };
                // An escape is decoded only when two hex digits follow. Otherwise the percent sign
                // is kept as it stands, and so is a plus sign.
                if (raw[i] == '%' && i + 2 < raw.size() && hex(raw[i + 1]) >= 0 && hex(raw[i + 2]) >= 0) {
                    value.push_back(static_cast<char>(hex(raw[i + 1]) * 16 + hex(raw[i + 2])));
                    i += 2;
                } else {
                    value.push_back(raw[i]);
                }
            }
            return value;
        }
        if (amp == std::string::npos) break;
        at = amp + 1;
    }
    return {};
}

}  // namespace tavri::test
