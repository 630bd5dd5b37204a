#pragma once
// A game server on a free loopback port that speaks the client's protocol:
// raw version line, version byte, session key, checked SetDXLine frames in,
// LZARI-compressed frames out. Scriptable per test.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tavri::test {

// What the peer does with one request line.
struct PeerReply {
    enum class Kind {
        Text,      // a compressed frame carrying `text`
        Silent,    // no answer; the connection stays open
        Close,     // close the connection at once
        CutFrame,  // frame header and half the payload, then close
        Garbage,   // a frame whose payload is `text` taken as raw bytes
        OverLong,  // a length field of 8193, then close
        Raw,       // `text` sent verbatim
    };
    Kind kind = Kind::Text;
    std::string text;
    int delayMs = 0;

    static PeerReply ofText(std::string t, int delay = 0) { return {Kind::Text, std::move(t), delay}; }
    static PeerReply of(Kind k, std::string t = {}) { return {k, std::move(t), 0}; }
};

// The greeting of a new connection, as a code for hold and release.
inline const std::string kPeerGreeting = "greeting";
// The login answer of the peer's `connection`-th connection (from 1), as a
// code for hold and release: how a test keeps one login back while others
// go on.
inline std::string peerLoginOf(int connection) { return "login " + std::to_string(connection); }

struct WirePeerAccount {
    std::string versionLine = "1\r\n";
    std::string keyPlain = std::string("\x11\x22\x33\x44", 4);  // decodes to the session key
    std::string characterName = "Hero";
    std::string password = "secret";
    // Answer to a good login; a wrong name or password gets "-ERR1".
    std::string loginReply = "86:63:50:1001:150:0\r\n";
    bool closeAfterAccept = false;
};

class WirePeer {
public:
    // `port` 0 picks a free port.
    explicit WirePeer(WirePeerAccount account = {}, int port = 0);
    ~WirePeer();
    WirePeer(const WirePeer&) = delete;
    WirePeer& operator=(const WirePeer&) = delete;

    int port() const { return port_; }
    std::uint32_t sessionKey() const;

    // Canned reply for a request code: the line's first two characters, or
    // "D" for the move line. A handler, when set, is asked first and may
    // return nothing to fall back to the canned replies.
    void setReply(const std::string& code, PeerReply reply);
    void setHandler(std::function<bool(const std::string& line, PeerReply& out)> handler);
    // Reply for codes with no canned reply.
    void setDefaultReply(PeerReply reply);
    // Requests of a held code (as for setReply; kPeerGreeting: a new
    // connection's greeting) wait unanswered until the code is released or
    // the peer stops: how a test keeps a reply, a drop or a reconnect back
    // until it has seen what it needs.
    void hold(const std::string& code);
    void release(const std::string& code);

    // Plain request lines (CR LF included) in arrival order, after the login.
    std::vector<std::string> lines() const;
    // The plain request lines of the `connection`-th connection (from 1).
    std::vector<std::string> linesOf(int connection) const;
    // Login lines (name, password, locale) as received.
    std::vector<std::string> loginLines() const;
    // Frames that failed the length, CRC, key or mask check: any is a fault.
    std::vector<std::string> frameErrors() const;
    int connections() const;
    // Waits until `count` request lines arrived (false after `timeoutMs`).
    bool waitForLines(std::size_t count, int timeoutMs = 5000) const;
    // Closes every open connection from the server side.
    void dropConnection();

private:
    void run();
    void serve(int socket, int connection);
    bool readClientFrame(int socket, std::string& plain);
    PeerReply replyFor(const std::string& line);
    void waitWhileHeld(const std::string& code);
    void send(int socket, const PeerReply& reply);

    WirePeerAccount account_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::vector<int> open_;
    std::vector<std::thread> servers_;
    int connections_ = 0;
    std::map<std::string, PeerReply> replies_;
    std::set<std::string> held_;
    PeerReply defaultReply_ = PeerReply::ofText("OK\r\n");
    std::function<bool(const std::string&, PeerReply&)> handler_;
    std::vector<std::string> lines_;
    std::map<int, std::vector<std::string>> linesByConnection_;
    std::vector<std::string> loginLines_;
    std::vector<std::string> frameErrors_;
    std::map<std::string, std::string> frameCache_;
};

// Builds the text of a world reply: head length, second number, head, tail.
std::string worldReplyText(const std::string& head, const std::string& tail, int second = 0);

// The request lines (with or without their line ends) less the world
// poller's: it asks for the world from its own thread at any moment while the
// client is in the game, so what an action sent is read without them.
std::vector<std::string> withoutWorldPolls(std::vector<std::string> lines);

}  // namespace tavri::test

class KivaGameSession;

namespace tavri::test {

// Signs `session` in to `peer` with the peer's account; returns the error
// text (empty on success).
std::string loginToPeer(KivaGameSession& session, const WirePeer& peer, const WirePeerAccount& account = {});

// Two connected loopback sockets, closed on destruction unless taken.
struct SocketPair {
    SocketPair();
    ~SocketPair();
    int client = -1;
    int server = -1;
};

}  // namespace tavri::test
