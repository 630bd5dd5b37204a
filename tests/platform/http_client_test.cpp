/*
 * Runs httpGet against a peer thread on the loopback address and checks how it joins or refuses
 * chunked bodies. Each case gets its own RawHttpPeer, which answers a single connection, so one
 * request is made per peer and the peer must outlive it.
 */
#include "platform/http_client.hpp"
#include "platform/tcp_socket.hpp"
#include "support/loopback_listener.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// One connection on a free loopback port: reads the request head, sends
// `answer` as it is and closes.
class RawHttpPeer {
public:
    explicit RawHttpPeer(std::string answer) : answer_(std::move(answer)) {
        // Port 0 asks the system for a free port, which comes back in port_. The thread starts
        // only afterwards, because serve reads listener_.
        if (!tcpListenLoopback(0, listener_, port_)) return;
        thread_ = std::thread([this] { serve(); });
    }
    ~RawHttpPeer() {
        // The thread is joined before the listener is closed, since serve may still be accepting
        // on it.
        if (thread_.joinable()) thread_.join();
        if (listener_ != kInvalidTcpSocket) tcpClose(listener_);
    }
    bool listening() const { return listener_ != kInvalidTcpSocket; }
    int port() const { return port_; }

private:
    void serve() {
        TcpSocket s = kInvalidTcpSocket;
        if (!tcpAccept(listener_, 5000, s)) return;
        std::string head;
        char buffer[1024];
        // The whole head is searched after each read, so a blank line split between two reads is
        // still found.
        while (head.find("\r\n\r\n") == std::string::npos) {
            const long n = tcpRecvSome(s, buffer, sizeof buffer, 5000);
            if (n <= 0) break;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        tcpSendAll(s, answer_.data(), answer_.size());
        tcpClose(s);
    }

    std::string answer_;
    TcpSocket listener_ = kInvalidTcpSocket;
    int port_ = 0;
    std::thread thread_;
};

TEST(HttpClient, ChunkSizesThatDoNotFitAreRefused) {
    struct Case {
        const char* chunks;  // the body after a chunked head
        bool ok;
        const char* body;
    };
    // Each refused body opens with a sound chunk of 4 bytes, so a bad size is met with data
    // already collected. FFFFFFFFFFFFFFFD is the largest size to which the 2 bytes of line end can
    // be added without wrapping.
    const Case cases[] = {
        {"4\r\n-OK#\r\n2\r\nX0\r\n0\r\n\r\n", true, "-OK#X0"},
        {"4;ext=1\r\n-OK#\r\n0\r\n\r\n", true, "-OK#"},
        {"4\r\n-OK#\r\nFFFFFFFFFFFFFFFF\r\nX0\r\n\r\n", false, ""},  // size + 2 wraps to 1
        {"4\r\n-OK#\r\nFFFFFFFFFFFFFFFE\r\nX0\r\n\r\n", false, ""},  // ... to 0
        {"4\r\n-OK#\r\nFFFFFFFFFFFFFFFD\r\nX0\r\n\r\n", false, ""},
        {"4\r\n-OK#\r\n7FFFFFFFFFFFFFFF\r\nX0\r\n\r\n", false, ""},
        {"4\r\n-OK#\r\n10000000000000000\r\nX0\r\n\r\n", false, ""},  // beyond 64 bits
        {"4\r\n-OK#\r\nFFFFD\r\nX0\r\n\r\n", false, ""},              // over the reply cap with what came before
        {"4\r\n-OK#\r\n5\r\nX0\r\n\r\n", false, ""},                  // more than is left
        {"4\r\n-OK#\r\n1\r\nX0\r\n0\r\n\r\n", false, ""},             // data does not end where the size says
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chunks);
        RawHttpPeer peer(std::string("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n") + c.chunks);
        ASSERT_TRUE(peer.listening());
        HttpResponse response;
        const HttpGetResult result = httpGet("127.0.0.1", peer.port(), "/", "test", 5000, response);
        EXPECT_EQ(result, c.ok ? HttpGetResult::Ok : HttpGetResult::Failed);
        // The body is compared only on success; a failed request promises nothing about it here.
        if (c.ok) {
            EXPECT_EQ(response.body, c.body);
        }
    }
}

}  // namespace
